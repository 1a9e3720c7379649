/*
 * Passes the help file's local path to the desktop as a file URL; the context number is not used.
 */
#include "app/DesktopHelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopHelpViewer::showContext(const QString& fileP, int /*contextP*/)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fileP));
}

void DesktopHelpViewer::showContents(const QString& /*fileP*/, int /*contextP*/) {}
