#pragma once

class QWidget;

// Whether the user changed a cell editor: typed into it, stepped it (its arrows, the Up and Down keys,
// the wheel) or picked an item of its list. Only such an editor writes back to its cell. One the user
// only passed through writes nothing, so a cell keeps a value that its editor cannot show as it is (one
// beyond the editor's range, held to the nearest limit as the editor opens); a value the user gave is
// written, also where it reads as the editor opened. Typing undone back to the text the editor opened
// with, with nothing left to undo, is no change.
namespace CellEditorEdits {

// Notes that the editor shows its cell's value, as its delegate fills it when it opens and when the
// model refills it: what the user did before no longer counts. The first call starts watching it.
void filled(QWidget& editorP);

// True when the user changed the editor since its delegate last filled it.
bool byUser(const QWidget& editorP);

} // namespace CellEditorEdits
