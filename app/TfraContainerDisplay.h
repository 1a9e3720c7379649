#pragma once

#include "ui/TfraFathomixBase.h"

// The titled panel that holds the dive-computer display.
class TfraContainerDisplay : public TfraFathomixBase
{
    Q_OBJECT
public:
    explicit TfraContainerDisplay(QWidget* ownerP = nullptr);
};
