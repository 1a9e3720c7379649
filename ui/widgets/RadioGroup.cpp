/*
 * Builds radio buttons from a list of texts and gives each its list index as its id in the button
 * group. That id serves for lookup, selection, the clicked signal and the place in the grid, so
 * ids must stay equal to indexes.
 */
#include "ui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace Halvex::Adapters {

RadioGroup::RadioGroup(QWidget* parentP)
    : QGroupBox(parentP), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItems(const QStringList& itemsP)
{
    // The old buttons may be the sender of the click that led here: they go only when control returns
    // to the event loop.
    for (QAbstractButton* button : m_group->buttons()) {
        // Leaving the group at once frees the ids for the new buttons and drops the old selection.
        m_group->removeButton(button);
        m_layout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    for (int i = 0; i < itemsP.size(); ++i) {
        m_group->addButton(new QRadioButton(itemsP[i], this), i);
    }
    placeButtons();
}

void RadioGroup::setColumns(int columnsP)
{
    // At least one column, as placeButtons divides by this number.
    m_columns = std::max(columnsP, 1);
    placeButtons();
}

void RadioGroup::placeButtons()
{
    const QList<QAbstractButton*> buttons = m_group->buttons();
    // Rounds up: 5 items in 2 columns give 3 rows, so item 3 lands in row 0 of column 1.
    const int rows = std::max(1, static_cast<int>((buttons.size() + m_columns - 1) / m_columns));
    for (QAbstractButton* button : buttons) {
        const int i = m_group->id(button);
        m_layout->removeWidget(button);
        m_layout->addWidget(button, i % rows, i / rows);
    }
}

int RadioGroup::count() const
{
    return static_cast<int>(m_group->buttons().size());
}

QString RadioGroup::itemText(int indexP) const
{
    const QAbstractButton* button = m_group->button(indexP);
    return button != nullptr ? button->text() : QString();
}

int RadioGroup::itemIndex() const
{
    // The group returns -1 when nothing is checked.
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int indexP)
{
    if (QAbstractButton* button = m_group->button(indexP)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button checked; clearing needs the exclusion lifted briefly.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

} // namespace Halvex::Adapters
