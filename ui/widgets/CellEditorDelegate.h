#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// The editor of one column of a table edited in place: a spin box of whole numbers within a range, a
// line of text of limited length, or a pick list that offers only its own items. Enter commits the cell
// and moves on to edit the next one.
class CellEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static CellEditorDelegate* number(int minimumP, int maximumP, QObject* parentP);
    static CellEditorDelegate* text(int maxLengthP, QObject* parentP);
    static CellEditorDelegate* pickList(const QStringList& itemsP, QObject* parentP);

    // Applies to editors opened from now on.
    void setRange(int minimumP, int maximumP);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    QWidget* createEditor(QWidget* parentP, const QStyleOptionViewItem& optionP,
                          const QModelIndex& indexP) const override;
    void setEditorData(QWidget* editorP, const QModelIndex& indexP) const override;
    void setModelData(QWidget* editorP, QAbstractItemModel* modelP, const QModelIndex& indexP) const override;

protected:
    bool eventFilter(QObject* objectP, QEvent* eventP) override;

private:
    enum Kind
    {
        NUMBER,
        TEXT,
        PICK_LIST
    };

    CellEditorDelegate(Kind kindP, QObject* parentP);

    Kind m_kind;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_maxLength = 0;
    QStringList m_items;
};
