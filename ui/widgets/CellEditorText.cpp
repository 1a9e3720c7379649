/*
 * Keeps the first text an editor shows in a dynamic property of the editor itself, so the note
 * goes away with the widget. Later checks read the text afresh through the same function and
 * compare.
 */
#include "ui/widgets/CellEditorText.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

namespace CellEditorText {

namespace {

const char* const OPENED_TEXT = "cellEditorOpenedText";

} // namespace

QString of(const QWidget& editorP)
{
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&editorP)) {
        return spin->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&editorP)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&editorP)) {
        return combo->currentText();
    }
    return QString();
}

void opened(QWidget& editorP)
{
    // Even an empty text is stored as a valid variant, so a refill cannot replace it.
    if (!editorP.property(OPENED_TEXT).isValid()) {
        editorP.setProperty(OPENED_TEXT, of(editorP));
    }
}

bool leftAsOpened(const QWidget& editorP)
{
    const QVariant text = editorP.property(OPENED_TEXT);
    return text.isValid() && text.toString() == of(editorP);
}

} // namespace CellEditorText
