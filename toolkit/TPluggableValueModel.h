#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelPlug.h"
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

    T getValue() const override
    {
        return m_model.get() != nullptr ? m_model.get()->getValue() : TValueTraits<T>::empty();
    }

    void setValue(const T& valueP) override
    {
        if (IValueModel<T>* model = m_model.get()) {
            model->setValue(valueP);
        }
    }

    void attach(Observer* observerP) override { m_publisher.attach(observerP); }
    void detach(Observer* observerP) override { m_publisher.detach(observerP); }

    bool isValid(const T& valueP) const override
    {
        return m_model.get() == nullptr || m_model.get()->isValid(valueP);
    }

    void notify(const Event&) override { publish(); }

    // With ownedP the inner model is deleted when it is replaced or when this model dies.
    void setModel(IValueModel<T>* modelP, bool ownedP)
    {
        m_model.plug(modelP, ownedP);
        publish();
    }

private:
    void publish() { m_publisher.notify(Event{this}); }

    SwToolkit::TPublisher<const Event&> m_publisher;
    TModelPlug<IValueModel<T>, SwToolkit::IObserver<const Event&>> m_model{this};
};

} // namespace Halvex::ModelToolkit
