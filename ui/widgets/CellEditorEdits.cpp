#include "ui/widgets/CellEditorEdits.h"

#include "ui/widgets/NumberSpinBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace CellEditorEdits {

namespace {

const char* const WATCHED = "cellEditorWatched";
const char* const TYPED = "cellEditorTypedByUser";
const char* const CHOSEN = "cellEditorChosenByUser";
const char* const OPENING_TEXT = "cellEditorOpeningText";

QList<QLineEdit*> linesOf(const QWidget& editorP)
{
    QList<QLineEdit*> lines = editorP.findChildren<QLineEdit*>();
    if (auto* line = qobject_cast<QLineEdit*>(const_cast<QWidget*>(&editorP))) {
        lines << line;
    }
    return lines;
}

// Only the signals of the user's own edits: a line's textEdited (a spin box's text too), a spin box's
// steps, a list's activated (also for the item it already showed).
void watch(QWidget& editorP)
{
    for (QLineEdit* line : linesOf(editorP)) {
        QObject::connect(line, &QLineEdit::textEdited, &editorP,
                         [&editorP] { editorP.setProperty(TYPED, true); });
    }
    const auto chosen = [&editorP] { editorP.setProperty(CHOSEN, true); };
    if (auto* spin = qobject_cast<NumberSpinBox*>(&editorP)) {
        QObject::connect(spin, &NumberSpinBox::stepped, &editorP, chosen);
    }
    if (auto* combo = qobject_cast<QComboBox*>(&editorP)) {
        QObject::connect(combo, &QComboBox::activated, &editorP, chosen);
    }
    editorP.setProperty(WATCHED, true);
}

// Typing undone to the last keystroke leaves a line as it opened, with nothing left to undo.
bool typedAndKept(const QWidget& editorP)
{
    const QList<QLineEdit*> lines = linesOf(editorP);
    return std::any_of(lines.begin(), lines.end(), [](const QLineEdit* lineP) {
        return lineP->isUndoAvailable() || lineP->text() != lineP->property(OPENING_TEXT).toString();
    });
}

} // namespace

void filled(QWidget& editorP)
{
    if (!editorP.property(WATCHED).toBool()) {
        watch(editorP);
    }
    editorP.setProperty(TYPED, false);
    editorP.setProperty(CHOSEN, false);
    for (QLineEdit* line : linesOf(editorP)) {
        line->setProperty(OPENING_TEXT, line->text());
    }
}

bool byUser(const QWidget& editorP)
{
    return editorP.property(CHOSEN).toBool() || (editorP.property(TYPED).toBool() && typedAndKept(editorP));
}

} // namespace CellEditorEdits
