/*
 * Common base of the selection models: subclasses supply the selection and the items and call
 * publish after a change, which reaches the attached observers synchronously.
 */
#pragma once

#include "toolkit/IFunction1.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TPublisher.h"

namespace Halvex::ModelToolkit {

// Holds the publisher and the optional index validator of a selection model.
template <class M = SwToolkit::NullType>
class TSelectionModelAbs : public ISelectionModel
{
public:
    using Validator = SwToolkit::IFunction1<bool, int>;

    TSelectionModelAbs() = default;
    TSelectionModelAbs(const TSelectionModelAbs&) = delete;
    TSelectionModelAbs& operator=(const TSelectionModelAbs&) = delete;

    void attach(Observer* observerP) override { m_publisher.attach(observerP); }
    void detach(Observer* observerP) override { m_publisher.detach(observerP); }

    // Only answers the question; whether setSelection asks it is up to the subclass, as
    // TSelectionModel does.
    bool isValid(int indexP) const override { return m_validator == nullptr || (*m_validator)(indexP); }

    // Not owned; null accepts every index.
    void setValidator(Validator* validatorP) { m_validator = validatorP; }

protected:
    // With true, TSelectionModelAdapter reloads the whole list; with false it only moves the
    // index. The event is a temporary, so observers must not keep its address.
    void publish(bool itemsChangedP) { m_publisher.notify(Event{this, itemsChangedP}); }

private:
    SwToolkit::TPublisher<const Event&> m_publisher;
    Validator* m_validator = nullptr;
};

} // namespace Halvex::ModelToolkit
