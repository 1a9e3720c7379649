/*
 * Carries a value between model and control. The constructor attaches and shows the model's value;
 * handleEvent then takes the control's value to the model, and notify brings the model's value to
 * the control. Neither object is owned, and the model must outlive the adapter, which detaches in
 * its destructor.
 */
#pragma once

#include "toolkit/IEventHandler.h"
#include "toolkit/IValueModel.h"
#include "toolkit/PropertyAccess.h"

namespace Halvex::Adapters {

// Binds one property of a control (a colour, ...) to a value model of T, both ways.
template <class C, class Tag, class T>
class TModelValueAdapter : public IEventHandler,
                           public SwToolkit::IObserver<const typename ModelToolkit::IValueModel<T>::Event&>
{
    using Access = PropertyAccess<C, Tag>;

public:
    TModelValueAdapter(C& controlP, ModelToolkit::IValueModel<T>& modelP)
        : m_control(&controlP), m_model(&modelP)
    {
        m_model->attach(this);
        Access::set(*m_control, m_model->getValue());
    }
    TModelValueAdapter(const TModelValueAdapter&) = delete;
    TModelValueAdapter& operator=(const TModelValueAdapter&) = delete;
    ~TModelValueAdapter() { m_model->detach(this); }

    // A model that notifies from within setValue re-enters notify before this returns.
    void handleEvent(const EventParam&) override { m_model->setValue(Access::get(*m_control)); }

    void notify(const typename ModelToolkit::IValueModel<T>::Event&) override
    {
        Access::set(*m_control, m_model->getValue());
    }

private:
    C* m_control;
    ModelToolkit::IValueModel<T>* m_model;
};

} // namespace Halvex::Adapters
