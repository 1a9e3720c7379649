#pragma once

#include "toolkit/IFunction1.h"
#include "toolkit/ITextModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TPublisher.h"

namespace Halvex::ModelToolkit {

// Holds the publisher and the optional validator of a text model.
template <class M = SwToolkit::NullType>
class TTextModelAbs : public ITextModel
{
public:
    using Validator = SwToolkit::IFunction1<bool, const char*>;

    TTextModelAbs() = default;
    TTextModelAbs(const TTextModelAbs&) = delete;
    TTextModelAbs& operator=(const TTextModelAbs&) = delete;

    void attach(Observer* observerP) override { m_publisher.attach(observerP); }
    void detach(Observer* observerP) override { m_publisher.detach(observerP); }

    bool isValid(const char* textP) const override
    {
        return m_validator == nullptr || (*m_validator)(textP != nullptr ? textP : "");
    }

    // Not owned; null accepts every text. The number checks of the locale settings are such validators.
    void setValidator(Validator* validatorP) { m_validator = validatorP; }

protected:
    void publish() { m_publisher.notify(Event{this}); }

private:
    SwToolkit::TPublisher<const Event&> m_publisher;
    Validator* m_validator = nullptr;
};

} // namespace Halvex::ModelToolkit
