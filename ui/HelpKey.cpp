#include "ui/HelpKey.h"

#include "ui/TfrmMain.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void setHelpContext(QWidget& windowP, int contextP)
{
    windowP.setProperty("helpContext", contextP);
    // The main window's F1 does not reach into a modal window.
    auto* help = new QShortcut(QKeySequence::HelpContents, &windowP);
    QObject::connect(help, &QShortcut::activated, [] {
        if (frmMain) {
            frmMain->ContentsClick();
        }
    });
}
