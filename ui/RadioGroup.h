#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QVBoxLayout;

namespace Halvex::Adapters {

// A framed column of radio buttons with one item index, -1 for none. clicked is sent only for the
// user's clicks, never for setItemIndex or setItems.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parentP = nullptr);

    void setItems(const QStringList& itemsP);
    int count() const;
    QString itemText(int indexP) const;

    int itemIndex() const;
    // An index outside the items clears the selection.
    void setItemIndex(int indexP);

signals:
    void clicked(int indexP);

private:
    QButtonGroup* m_group;
    QVBoxLayout* m_layout;
};

} // namespace Halvex::Adapters
