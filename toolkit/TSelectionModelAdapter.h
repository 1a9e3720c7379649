/*
 * Fills the control from the model on construction, then passes choices to the model and model
 * changes to the control. Events with itemsChanged rebuild the list, others touch only the index.
 * Neither object is owned, and the model must outlive the adapter, which detaches in its
 * destructor.
 */
#pragma once

#include "toolkit/IEventHandler.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/PropertyAccess.h"

#include <string>
#include <vector>

namespace Halvex::Adapters {

// Binds a list control (radio group, combo box) to a selection model, both ways.
template <class C, class Tag>
class TSelectionModelAdapter : public IEventHandler,
                               public SwToolkit::IObserver<const ModelToolkit::ISelectionModel::Event&>
{
    using Access = PropertyAccess<C, Tag>;

public:
    TSelectionModelAdapter(C& controlP, ModelToolkit::ISelectionModel& modelP)
        : m_control(&controlP), m_model(&modelP)
    {
        m_model->attach(this);
        updateItems();
    }
    TSelectionModelAdapter(const TSelectionModelAdapter&) = delete;
    TSelectionModelAdapter& operator=(const TSelectionModelAdapter&) = delete;
    ~TSelectionModelAdapter() { m_model->detach(this); }

    // An index the model refuses never reaches it: the control goes back to the model's selection.
    void handleEvent(const EventParam&) override
    {
        const int index = Access::getIndex(*m_control);
        if (m_model->isValid(index)) {
            m_model->setSelection(index);
        } else {
            Access::setIndex(*m_control, m_model->getSelection());
        }
    }

    void notify(const ModelToolkit::ISelectionModel::Event& eventP) override
    {
        if (eventP.itemsChanged) {
            // The comparison skips a needless write when the change began in the control: the user
            // picks 2, setSelection(2) publishes, and the control already shows 2.
            updateItems();
        } else if (m_model->getSelection() != Access::getIndex(*m_control)) {
            Access::setIndex(*m_control, m_model->getSelection());
        }
    }

private:
    void updateItems()
    {
        std::vector<std::string> items;
        const int count = m_model->getCount();
        // A negative count must not reach the cast, where -1 would become the largest size and
        // make reserve throw.
        items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (int i = 0; i < count; ++i) {
            items.push_back(ModelToolkit::getString(*m_model, i));
        }
        Access::setItems(*m_control, items);
        // Set after the items, because the index refers to the new list.
        Access::setIndex(*m_control, m_model->getSelection());
    }

    C* m_control;
    ModelToolkit::ISelectionModel* m_model;
};

} // namespace Halvex::Adapters
