/*
 * Stacks a header strip over a content host inside a container that fills the widget. The
 * caption's layout belongs to imageToolbar, so the caption lies on the strip itself.
 * panelContainer and imageToolbar are created before the widgets they are parents of, which relies
 * on the order of the fields in the class.
 */
#include "ui/TfraFathomixBase.h"

#include "ui/PanelColor.h"
#include "ui/widgets/HeaderImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    // Extra height goes to the content and not to the header.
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
