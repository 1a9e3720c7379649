/*
 * Keeps one set of help callbacks for the whole process and forwards help requests to it.
 * setHelpAnswers replaces both callbacks at once; the shortcut looks them up at each key press, so
 * it may be created before they are set.
 */
#include "ui/HelpKey.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace {

HelpAnswers& answers()
{
    static HelpAnswers held;
    return held;
}

} // namespace

void setHelpContext(QWidget& windowP, int contextP)
{
    windowP.setProperty("helpContext", contextP);
    // The main window's F1 does not reach into a modal window.
    auto* help = new QShortcut(QKeySequence::HelpContents, &windowP);
    QObject::connect(help, &QShortcut::activated, [] { askHelpContents(); });
}

void setHelpAnswers(HelpAnswers answersP)
{
    answers() = std::move(answersP);
}

void askHelpContents()
{
    if (answers().contents) {
        answers().contents();
    }
}

void askHelpContext(int contextP)
{
    if (answers().context) {
        answers().context(contextP);
    }
}
