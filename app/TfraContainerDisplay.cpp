/*
 * Captions the header label that the base frame provides; the panel's content is put in from
 * outside.
 */
#include "app/TfraContainerDisplay.h"

#include "ui/UiText.h"

#include <QLabel>

namespace {} // namespace

TfraContainerDisplay::TfraContainerDisplay(QWidget* ownerP) : TfraFathomixBase(ownerP)
{
    labelHeader->setText(uiText(TextId::DISPLAY_CAPTION));
}
