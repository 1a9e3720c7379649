#pragma once

#include "toolkit/StringConversion.h"
#include "toolkit/TTextModelAbs.h"

#include <string>

namespace Halvex::ModelToolkit {

template <class M = SwToolkit::NullType>
class TTextModel : public TTextModelAbs<M>
{
public:
    explicit TTextModel(const char* textP = "") : m_text(textP != nullptr ? textP : "") {}

    unsigned int getText(char* bufferP, unsigned int sizeP) const override
    {
        return copyString(bufferP, sizeP, m_text.c_str());
    }

    // Publishes in every case, so a view that offered a refused text shows the held one again.
    void setText(const char* textP) override
    {
        if (textP == nullptr) {
            textP = "";
        }
        if (this->isValid(textP)) {
            m_text = textP;
        }
        this->publish();
    }

private:
    std::string m_text;
};

using TextModel = TTextModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
