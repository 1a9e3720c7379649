#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Halvex::Adapters {

RadioGroup::RadioGroup(QWidget* parentP)
    : QGroupBox(parentP), m_group(new QButtonGroup(this)), m_layout(new QVBoxLayout(this))
{
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItems(const QStringList& itemsP)
{
    // The old buttons may be the sender of the click that led here: they go only when control returns
    // to the event loop.
    for (QAbstractButton* button : m_group->buttons()) {
        m_group->removeButton(button);
        m_layout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    for (int i = 0; i < itemsP.size(); ++i) {
        auto* button = new QRadioButton(itemsP[i], this);
        m_group->addButton(button, i);
        m_layout->addWidget(button);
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
