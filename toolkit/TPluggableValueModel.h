#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TPublisher.h"
#include "toolkit/TValueTraits.h"

namespace Halvex::ModelToolkit {

// Forwards to a replaceable inner model and re-publishes its events with itself as the source, so a
// view bound to it never needs to know which model is plugged in.
template <class T, class M = SwToolkit::NullType>
class TPluggableValueModel : public IValueModel<T>,
                             public SwToolkit::IObserver<const typename IValueModel<T>::Event&>
{
public:
    using Event = typename IValueModel<T>::Event;
    using Observer = typename IValueModel<T>::Observer;

    TPluggableValueModel() = default;
    TPluggableValueModel(const TPluggableValueModel&) = delete;
    TPluggableValueModel& operator=(const TPluggableValueModel&) = delete;
    ~TPluggableValueModel() override { release(); }

    T getValue() const override
    {
        return m_model != nullptr ? m_model->getValue() : TValueTraits<T>::empty();
    }

    void setValue(const T& valueP) override
    {
        if (m_model != nullptr) {
            m_model->setValue(valueP);
        }
    }

    void attach(Observer* observerP) override { m_publisher.attach(observerP); }
    void detach(Observer* observerP) override { m_publisher.detach(observerP); }

    bool isValid(const T& valueP) const override { return m_model == nullptr || m_model->isValid(valueP); }

    void notify(const Event&) override { publish(); }

    // With ownedP the inner model is deleted when it is replaced or when this model dies. Plugging in
    // the model already held only takes the new flag: it must not be deleted under its new holder.
    void setModel(IValueModel<T>* modelP, bool ownedP)
    {
        if (modelP != m_model) {
            release();
            m_model = modelP;
            if (m_model != nullptr) {
                m_model->attach(this);
            }
        }
        m_owned = ownedP;
        publish();
    }

private:
    void release()
    {
        if (m_model == nullptr) {
            return;
        }
        if (m_owned) {
            delete m_model;
        } else {
            m_model->detach(this);
        }
        m_model = nullptr;
    }

    void publish() { m_publisher.notify(Event{this}); }

    IValueModel<T>* m_model = nullptr;
    bool m_owned = false;
    SwToolkit::TPublisher<const Event&> m_publisher;
};

} // namespace Halvex::ModelToolkit
