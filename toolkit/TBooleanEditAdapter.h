#pragma once

#include "toolkit/CommitEvent.h"
#include "toolkit/IEventHandler.h"
#include "toolkit/IValueModel.h"
#include "toolkit/PropertyAccess.h"

namespace Halvex::Adapters {

// Binds a two-state control to a boolean model that takes the user's edit only when the view commits
// (a dialog's OK): until then the edit is held as the pending value.
template <class C, class Tag>
class TBooleanEditAdapter : public IEventHandler,
                            public SwToolkit::IObserver<const ModelToolkit::IValueModel<bool>::Event&>,
                            public SwToolkit::IObserver<const CommitEvent&>
{
    using Access = PropertyAccess<C, Tag>;

public:
    TBooleanEditAdapter(C& controlP, ModelToolkit::IValueModel<bool>& modelP, int scopeP)
        : m_control(&controlP), m_model(&modelP), m_pending(modelP.getValue()), m_scope(scopeP)
    {
        m_model->attach(this);
        CommitEvent::getPublisher().attach(this);
        Access::set(*m_control, m_pending);
    }
    TBooleanEditAdapter(const TBooleanEditAdapter&) = delete;
    TBooleanEditAdapter& operator=(const TBooleanEditAdapter&) = delete;
    ~TBooleanEditAdapter()
    {
        CommitEvent::getPublisher().detach(this);
        m_model->detach(this);
    }

    // A state the model would refuse is not even held: the control goes back to the pending value.
    void handleEvent(const EventParam&) override
    {
        const bool state = Access::get(*m_control);
        if (state == m_pending) {
            return;
        }
        if (m_model->isValid(state)) {
            m_pending = state;
        } else {
            Access::set(*m_control, m_pending);
        }
    }

    // A change of the model, whoever made it, drops the user's pending edit.
    void notify(const ModelToolkit::IValueModel<bool>::Event&) override
    {
        m_pending = m_model->getValue();
        Access::set(*m_control, m_pending);
    }

    void notify(const CommitEvent& eventP) override
    {
        const CommitData& data = eventP.getValue();
        if (data.scope != m_scope) {
            return;
        }
        if (!data.commit) {
            notify(ModelToolkit::IValueModel<bool>::Event{m_model});
            return;
        }
        if (m_model->getValue() == m_pending) {
            return;
        }
        const bool wanted = m_pending;
        // The model's notification reloads the pending value from what it stored.
        m_model->setValue(wanted);
        if (m_pending != wanted) {
            if (data.failedControl != nullptr) {
                *data.failedControl = m_control;
            }
            // The user's value stays shown and pending, so the next commit offers it again rather than
            // passing silently while the control shows a value the model does not hold.
            m_pending = wanted;
            Access::set(*m_control, wanted);
        }
    }

    bool getPending() const { return m_pending; }

private:
    C* m_control;
    ModelToolkit::IValueModel<bool>* m_model;
    bool m_pending;
    int m_scope;
};

} // namespace Halvex::Adapters
