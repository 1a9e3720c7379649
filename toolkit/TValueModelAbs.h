#pragma once

#include "toolkit/IFunction1.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TPublisher.h"
#include "toolkit/TValueTraits.h"

namespace Halvex::ModelToolkit {

// Holds the publisher and the optional validator; derived models supply the storage.
template <class T, class M = SwToolkit::NullType>
class TValueModelAbs : public IValueModel<T>
{
public:
    using Event = typename IValueModel<T>::Event;
    using Observer = typename IValueModel<T>::Observer;
    using Validator = SwToolkit::IFunction1<bool, const T&>;

    TValueModelAbs() = default;
    TValueModelAbs(const TValueModelAbs&) = delete;
    TValueModelAbs& operator=(const TValueModelAbs&) = delete;

    T getValue() const override { return doGetValue(); }

    void setValue(const T& valueP) override
    {
        if (TValueTraits<T>::equal(doGetValue(), valueP)) {
            return;
        }
        if (m_validator == nullptr || (*m_validator)(valueP)) {
            doSetValue(valueP);
        }
        // Also after a refusal: the view that offered the value shows the held one again.
        publish();
    }

    void attach(Observer* observerP) override { m_publisher.attach(observerP); }
    void detach(Observer* observerP) override { m_publisher.detach(observerP); }

    bool isValid(const T& valueP) const override { return m_validator == nullptr || (*m_validator)(valueP); }

    // Not owned; null lets every value pass.
    void setValidator(Validator* validatorP) { m_validator = validatorP; }

protected:
    virtual void doSetValue(const T& valueP) = 0;
    virtual T doGetValue() const = 0;

    void publish() { m_publisher.notify(Event{this}); }

private:
    SwToolkit::TPublisher<const Event&> m_publisher;
    Validator* m_validator = nullptr;
};

} // namespace Halvex::ModelToolkit
