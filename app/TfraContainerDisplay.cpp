#include "app/TfraContainerDisplay.h"

#include "ui/UiText.h"

#include <QLabel>

namespace {

const int DISPLAY_CAPTION = 1007;

} // namespace

TfraContainerDisplay::TfraContainerDisplay(QWidget* ownerP) : TfraFathomixBase(ownerP)
{
    labelHeader->setText(uiText(DISPLAY_CAPTION));
}
