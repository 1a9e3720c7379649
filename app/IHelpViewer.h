#pragma once

#include <QString>

// Shows the program's help file. The help file is a compiled Windows help file, which Linux has no
// built-in viewer for: the desktop's handler for the file type opens it, if the user has one.
class IHelpViewer
{
public:
    virtual ~IHelpViewer() = default;

    // Opens the help file at the topic of that context; false when nothing could be shown.
    virtual bool showContext(const QString& fileP, int contextP) = 0;

    // Shows the help file's table of contents beside the topic shown last.
    virtual void showContents(const QString& fileP, int contextP) = 0;
};
