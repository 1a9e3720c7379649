#include "ui/PanelColor.h"

#include "ui/ColorConversion.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const int PANEL_COLOR = 0xF8F8F8;

} // namespace

void setPanelColor(QWidget& widgetP)
{
    QPalette palette = widgetP.palette();
    palette.setColor(QPalette::Window, Halvex::Adapters::toQColor(PANEL_COLOR));
    widgetP.setPalette(palette);
    widgetP.setAutoFillBackground(true);
}

QWidget* newPanel(QWidget* parentP, const char* nameP)
{
    auto* panel = new QWidget(parentP);
    panel->setObjectName(QString::fromLatin1(nameP));
    setPanelColor(*panel);
    return panel;
}

QScrollArea* newScrollingPanel(QWidget& hostP, QWidget* contentP)
{
    auto* scroll = new QScrollArea(&hostP);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 8px; }"));
    setPanelColor(*scroll->viewport());
    setPanelColor(*contentP);
    scroll->setWidget(contentP);
    QLayout* layout = hostP.layout();
    if (!layout) {
        layout = new QVBoxLayout(&hostP);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(scroll);
    return scroll;
}
