#include "ui/TfraFathomixBase.h"

#include "ui/PanelColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The header strip behind the caption.
class HeaderImage : public QWidget
{
public:
    explicit HeaderImage(QWidget* parentP) : QWidget(parentP) { setFixedHeight(30); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0xfb, 0xfb, 0xfc));
        gradient.setColorAt(1, QColor(0xe4, 0xe8, 0xee));
        painter.fillRect(rect(), gradient);
        painter.setPen(QColor(0xc8, 0xce, 0xd6));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

} // namespace

TfraFathomixBase::TfraFathomixBase(QWidget* ownerP)
    : QWidget(ownerP), panelContainer(new QWidget(this)), imageToolbar(new HeaderImage(panelContainer)),
      labelHeader(new QLabel(imageToolbar)), panelContens(new QWidget(panelContainer))
{
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(panelContainer);

    auto* containerLayout = new QVBoxLayout(panelContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    containerLayout->addWidget(imageToolbar);
    containerLayout->addWidget(panelContens, 1);

    auto* headerLayout = new QHBoxLayout(imageToolbar);
    headerLayout->setContentsMargins(16, 0, 8, 0);
    headerLayout->addWidget(labelHeader);
    QFont font = labelHeader->font();
    font.setBold(true);
    labelHeader->setFont(font);

    setPanelColor(*panelContainer);
    setPanelColor(*panelContens);
}
