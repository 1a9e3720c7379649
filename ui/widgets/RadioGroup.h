#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace Halvex::Adapters {

// A framed group of radio buttons in columns (one by default, filled top to bottom) with one item
// index, -1 for none. clicked is sent only for the user's clicks, never for setItemIndex or setItems.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parentP = nullptr);

    void setItems(const QStringList& itemsP);
    void setColumns(int columnsP);
    int count() const;
    QString itemText(int indexP) const;

    int itemIndex() const;
    // An index outside the items clears the selection.
    void setItemIndex(int indexP);

signals:
    void clicked(int indexP);

private:
    void placeButtons();

    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_columns = 1;
};

} // namespace Halvex::Adapters
