#pragma once

#include "app/IHelpViewer.h"

// Hands the help file to the desktop, which opens it with the user's viewer for the file type. Such a
// viewer shows its own table of contents, so showContents adds nothing.
class DesktopHelpViewer : public IHelpViewer
{
public:
    bool showContext(const QString& fileP, int contextP) override;
    void showContents(const QString& fileP, int contextP) override;
};
