#pragma once

#include <QString>

class QWidget;

// What a cell editor showed as it opened. An editor left showing that again was only passed through:
// its delegate writes nothing back, so a cell keeps a value that its editor cannot show as it is (one
// beyond the editor's range, held to the nearest limit as the editor opens).
namespace CellEditorText {

// The text the editor shows: a spin box's or a line's text, a pick list's item.
QString of(const QWidget& editorP);

// Notes the editor's text when its delegate first fills it; refills of the open editor from the model
// do not count.
void opened(QWidget& editorP);

// True when the editor shows the text it opened with; false for an editor that was never noted.
bool leftAsOpened(const QWidget& editorP);

} // namespace CellEditorText
