/*
 * Creates, fills and reads back the in-place editor of a table column. A factory function fixes
 * the kind and sets only the fields that kind uses; createEditor turns them into a widget, and the
 * later steps recognise the editor by its widget class, not by the kind. Filling ends by telling
 * CellEditorEdits, which is asked again before anything is written to the model.
 */
#include "ui/widgets/CellEditorDelegate.h"

#include "ui/widgets/CellEditorEdits.h"
#include "ui/widgets/NumberSpinBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

CellEditorDelegate::CellEditorDelegate(Kind kindP, QObject* parentP)
    : QStyledItemDelegate(parentP), m_kind(kindP)
{}

CellEditorDelegate* CellEditorDelegate::number(int minimumP, int maximumP, QObject* parentP)
{
    auto* delegate = new CellEditorDelegate(NUMBER, parentP);
    delegate->setRange(minimumP, maximumP);
    return delegate;
}

CellEditorDelegate* CellEditorDelegate::text(int maxLengthP, QObject* parentP)
{
    auto* delegate = new CellEditorDelegate(TEXT, parentP);
    delegate->m_maxLength = maxLengthP;
    return delegate;
}

CellEditorDelegate* CellEditorDelegate::pickList(const QStringList& itemsP, QObject* parentP)
{
    auto* delegate = new CellEditorDelegate(PICK_LIST, parentP);
    delegate->m_items = itemsP;
    return delegate;
}

void CellEditorDelegate::setRange(int minimumP, int maximumP)
{
    m_minimum = minimumP;
    m_maximum = maximumP;
}

// The view still paints the cell under its editor: a frameless spin box fills its background, or the
// cell's old value would show under its arrows while the user types a new one.
QWidget* CellEditorDelegate::createEditor(QWidget* parentP, const QStyleOptionViewItem&,
                                          const QModelIndex&) const
{
    switch (m_kind) {
    case NUMBER: {
        // Has to remain a kind of QSpinBox, since filling and reading back find it by a cast to
        // that class.
        auto* spin = new NumberSpinBox(parentP);
        spin->setRange(m_minimum, m_maximum);
        spin->setFrame(false);
        spin->setAutoFillBackground(true);
        return spin;
    }
    case TEXT: {
        auto* edit = new QLineEdit(parentP);
        edit->setMaxLength(m_maxLength);
        edit->setFrame(false);
        return edit;
    }
    case PICK_LIST: {
        auto* combo = new QComboBox(parentP);
        // A combo box is not editable unless told so, which keeps the choice to these items.
        combo->addItems(m_items);
        return combo;
    }
    }
    return nullptr;
}

void CellEditorDelegate::setEditorData(QWidget* editorP, const QModelIndex& indexP) const
{
    const QVariant value = indexP.data(Qt::EditRole);
    if (auto* spin = qobject_cast<QSpinBox*>(editorP)) {
        if (value.toString().isEmpty()) {
            // An empty cell opens with an empty editor; toInt() would turn it into a 0 that was
            // never entered.
            spin->clear();
        } else {
            spin->setValue(value.toInt());
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(editorP)) {
        edit->setText(value.toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(editorP)) {
        // findText() gives -1 for a value that is not in the list, and max(0, -1) shows the first
        // item instead. Opening and leaving such a cell does not write that item, because the user
        // changed nothing.
        combo->setCurrentIndex(std::max(0, combo->findText(value.toString())));
    }
    // Comes last, after the editor has its value, so that this filling is not taken for a change
    // by the user.
    CellEditorEdits::filled(*editorP);
}

// A typed number outside the range is held to the nearest limit, and a number left out writes nothing;
// a name is cut to its length. An editor the user did not change writes nothing.
void CellEditorDelegate::setModelData(QWidget* editorP, QAbstractItemModel* modelP,
                                      const QModelIndex& indexP) const
{
    if (!CellEditorEdits::byUser(*editorP)) {
        return;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(editorP)) {
        // Has to be asked before interpretText(), which may put a number in place of the empty
        // text.
        if (spin->cleanText().trimmed().isEmpty()) {
            return;
        }
        // Turns text still being typed into the spin box's value, which value() then returns.
        spin->interpretText();
        modelP->setData(indexP, spin->value(), Qt::EditRole);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editorP)) {
        modelP->setData(indexP, edit->text().left(m_maxLength), Qt::EditRole);
    } else if (auto* combo = qobject_cast<QComboBox*>(editorP)) {
        modelP->setData(indexP, combo->currentText(), Qt::EditRole);
    }
}

// The view installs the delegate as event filter on its editors, so keys arrive here before the
// editor sees them.
bool CellEditorDelegate::eventFilter(QObject* objectP, QEvent* eventP)
{
    auto* editor = qobject_cast<QWidget*>(objectP);
    if (editor && eventP->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(eventP)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Committing comes before closing, because the value is read from the editor. The base
            // class also commits on Enter but does not go on to the next cell, so the key is
            // handled here and not passed on.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objectP, eventP);
}
