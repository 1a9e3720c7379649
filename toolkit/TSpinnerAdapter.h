#pragma once

#include "toolkit/IEventHandler.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/PropertyAccess.h"
#include "toolkit/StringConversion.h"

namespace Halvex::Adapters {

// Binds a numeric control (spin edit, gauge, track bar) to a selection model whose item texts are
// evenly spaced numbers, typically a number picker: the control's range is the first and last item,
// its value the selected item's.
template <class C, class Tag>
class TSpinnerAdapter : public IEventHandler,
                        public SwToolkit::IObserver<const ModelToolkit::ISelectionModel::Event&>
{
    using Access = PropertyAccess<C, Tag>;

public:
    TSpinnerAdapter(C& controlP, ModelToolkit::ISelectionModel& modelP)
        : m_control(&controlP), m_model(&modelP)
    {
        m_model->attach(this);
        updateRange();
    }
    TSpinnerAdapter(const TSpinnerAdapter&) = delete;
    TSpinnerAdapter& operator=(const TSpinnerAdapter&) = delete;
    ~TSpinnerAdapter() { m_model->detach(this); }

    void handleEvent(const EventParam&) override
    {
        // The control's own change events while the range and value are rewritten carry no user's value.
        if (m_updating || m_model->getCount() < 1) {
            return;
        }
        // A control left on the item it showed changes nothing: a stored value between two items (or
        // converted from other units) stays as it is.
        const int index = indexOf(Access::getValue(*m_control));
        if (index != m_model->getSelection()) {
            m_model->setSelection(index);
        }
        // The control shows the item taken, also where the model had nothing new to tell.
        m_updating = true;
        Access::setValue(*m_control, valueAt(m_model->getSelection()));
        m_updating = false;
    }

    void notify(const ModelToolkit::ISelectionModel::Event& eventP) override
    {
        if (eventP.itemsChanged) {
            updateRange();
        } else {
            Access::setValue(*m_control, valueAt(m_model->getSelection()));
        }
    }

    double valueAt(int indexP) const
    {
        const int steps = m_model->getCount() - 1;
        if (indexP < 0 || steps < 1) {
            return m_min;
        }
        if (indexP > steps) {
            return m_max;
        }
        return m_min + indexP * (m_max - m_min) / steps;
    }

    // The step fraction is a tenth of one step in value units, added to the index quotient as the
    // number picker adds its offset, so a value just below an item's own still gives that item.
    int indexOf(double valueP) const
    {
        const int steps = m_model->getCount() - 1;
        if (!(valueP >= m_min) || steps < 1) {
            return 0;
        }
        if (valueP >= m_max) {
            return steps;
        }
        const double quotient = steps * (valueP - m_min) / (m_max - m_min);
        const int index = static_cast<int>(quotient + m_stepFraction);
        // Over steps wider than ten units the fraction alone could push the index past the last item,
        // which the model would ignore and leave the control showing a value it never took.
        return index < steps ? index : steps;
    }

private:
    // A list of fewer than two items has no step: the control is pinned to the first item (or to 0).
    void updateRange()
    {
        m_updating = true;
        const int count = m_model->getCount();
        const int steps = count - 1;
        m_min = count > 0 ? ModelToolkit::toDouble(ModelToolkit::getString(*m_model, 0)) : 0.0;
        Access::setMinimum(*m_control, m_min);
        m_max = count > 0 ? ModelToolkit::toDouble(ModelToolkit::getString(*m_model, steps)) : 0.0;
        Access::setMaximum(*m_control, m_max);
        Access::setIncrement(*m_control, steps >= 1 ? (m_max - m_min) / steps : 0.0);
        Access::setValue(*m_control, valueAt(m_model->getSelection()));
        m_stepFraction = (m_max - m_min) / (10.0 * (steps >= 1 ? steps : 1));
        m_updating = false;
    }

    C* m_control;
    ModelToolkit::ISelectionModel* m_model;
    double m_min = 0.0;
    double m_max = 0.0;
    double m_stepFraction = 0.0;
    bool m_updating = false;
};

} // namespace Halvex::Adapters
