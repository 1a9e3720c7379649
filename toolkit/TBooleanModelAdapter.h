/*
 * Attaches to the model on construction and copies its value into the control at once, then again
 * on every notification. Neither object is owned: the model must outlive the adapter, whose
 * destructor detaches from it, and the control must live as long as notifications can arrive.
 */
#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/PropertyAccess.h"

namespace Halvex::Adapters {

// Shows a boolean model in one property of a control (enabled, visible, bold ...); one way only.
template <class C, class Tag>
class TBooleanModelAdapter : public SwToolkit::IObserver<const ModelToolkit::IValueModel<bool>::Event&>
{
    using Access = PropertyAccess<C, Tag>;

public:
    TBooleanModelAdapter(C& controlP, ModelToolkit::IValueModel<bool>& modelP)
        : m_control(&controlP), m_model(&modelP)
    {
        m_model->attach(this);
        Access::set(*m_control, m_model->getValue());
    }
    TBooleanModelAdapter(const TBooleanModelAdapter&) = delete;
    TBooleanModelAdapter& operator=(const TBooleanModelAdapter&) = delete;
    ~TBooleanModelAdapter() { m_model->detach(this); }

    void notify(const ModelToolkit::IValueModel<bool>::Event&) override
    {
        // The event is only a signal; the value is read afresh from the model.
        Access::set(*m_control, m_model->getValue());
    }

private:
    C* m_control;
    ModelToolkit::IValueModel<bool>* m_model;
};

} // namespace Halvex::Adapters
