#pragma once

#include "toolkit/IObserver.h"
#include "toolkit/IText.h"

#include <string>

namespace Halvex::ModelToolkit {

// An observable text. Unlike a value model, setText notifies on every call, also when the text is
// unchanged or refused.
class ITextModel : public IText
{
public:
    struct Event
    {
        const ITextModel* source;
    };
    using Observer = SwToolkit::IObserver<const Event&>;

    virtual void attach(Observer* observerP) = 0;
    virtual void detach(Observer* observerP) = 0;
    virtual bool isValid(const char* textP) const = 0;

    // The model's text, read through a 2048-character buffer: longer texts are cut at 2047.
    static std::string getString(const IText& modelP);
};

} // namespace Halvex::ModelToolkit
