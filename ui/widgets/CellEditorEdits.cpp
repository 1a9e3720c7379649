#include "ui/widgets/CellEditorEdits.h"

#include "ui/widgets/NumberSpinBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

namespace CellEditorEdits {

namespace {

const char* const WATCHED = "cellEditorWatched";
const char* const EDITED = "cellEditorEditedByUser";

// Only the signals of the user's own edits: a line's textEdited (a spin box's text too), a spin box's
// steps, a list's activated (also for the item it already showed).
void watch(QWidget& editorP)
{
    const auto edited = [&editorP] { editorP.setProperty(EDITED, true); };
    QList<QLineEdit*> lines = editorP.findChildren<QLineEdit*>();
    if (auto* line = qobject_cast<QLineEdit*>(&editorP)) {
        lines << line;
    }
    for (QLineEdit* line : lines) {
        QObject::connect(line, &QLineEdit::textEdited, &editorP, edited);
    }
    if (auto* spin = qobject_cast<NumberSpinBox*>(&editorP)) {
        QObject::connect(spin, &NumberSpinBox::stepped, &editorP, edited);
    }
    if (auto* combo = qobject_cast<QComboBox*>(&editorP)) {
        QObject::connect(combo, &QComboBox::activated, &editorP, edited);
    }
    editorP.setProperty(WATCHED, true);
}

} // namespace

void filled(QWidget& editorP)
{
    if (!editorP.property(WATCHED).toBool()) {
        watch(editorP);
    }
    editorP.setProperty(EDITED, false);
}

bool byUser(const QWidget& editorP)
{
    return editorP.property(EDITED).toBool();
}

} // namespace CellEditorEdits
