#pragma once

#include "toolkit/IFunction1.h"
#include "toolkit/IUnit.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/Rounding.h"
#include "toolkit/StringConversion.h"
#include "toolkit/TTextModelAbs.h"

#include <string>
#include <type_traits>

namespace Halvex::ModelToolkit {

// A number shown as text: the value model's value converted to the selected unit (when there is one)
// and written by the formatter (when there is one). Entering a text converts back and sets the value.
//
// U is NullType for any IUnit, or a unit type such as LengthUnit when the owner wants that type kept.
template <class T, class U = SwToolkit::NullType>
class TQuantityTextModel : public TTextModelAbs<SwToolkit::NullType>,
                           public SwToolkit::IObserver<const typename IValueModel<T>::Event&>,
                           public SwToolkit::IObserver<const ISelectionModel::Event&>
{
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, double>, "a quantity is an int or a double");

public:
    using Unit = std::conditional_t<std::is_same_v<U, SwToolkit::NullType>, IUnit, U>;
    using Formatter = SwToolkit::IFunction1<std::string, T>;

    explicit TQuantityTextModel(IValueModel<T>& modelP) : m_model(&modelP) { m_model->attach(this); }
    TQuantityTextModel(IValueModel<T>& modelP, Unit& unitP) : m_model(&modelP), m_unit(&unitP)
    {
        m_model->attach(this);
        m_unit->attach(this);
    }
    ~TQuantityTextModel() override
    {
        if (m_unit != nullptr) {
            m_unit->detach(this);
        }
        m_model->detach(this);
    }

    unsigned int getText(char* bufferP, unsigned int sizeP) const override
    {
        T value = m_model->getValue();
        if (m_unit != nullptr) {
            value = fromDouble(m_unit->fromBase(value));
        }
        const std::string text = m_formatter != nullptr ? (*m_formatter)(value) : toString(value);
        return copyString(bufferP, sizeP, text.c_str());
    }

    // Text that is not a number (also "" and "-") sets 0: the views keep such text out with the locale's
    // number validators. isValid is not consulted here.
    void setText(const char* textP) override
    {
        const std::string text = textP != nullptr ? textP : "";
        T value;
        if constexpr (std::is_same_v<T, double>) {
            value = toDouble(text);
        } else {
            value = toInt(text);
        }
        if (m_unit != nullptr) {
            value = fromDouble(m_unit->toBase(value));
        }
        // The value model's notification comes back here and publishes.
        m_model->setValue(value);
    }

    void notify(const typename IValueModel<T>::Event&) override { publish(); }
    void notify(const ISelectionModel::Event&) override { publish(); }

    // Not owned; null writes the number with toString.
    void setFormatter(Formatter* formatterP) { m_formatter = formatterP; }

private:
    static T fromDouble(double valueP)
    {
        if constexpr (std::is_same_v<T, double>) {
            return valueP;
        } else {
            return SwToolkit::toWholeNumber(valueP);
        }
    }

    IValueModel<T>* m_model;
    Unit* m_unit = nullptr;
    Formatter* m_formatter = nullptr;
};

} // namespace Halvex::ModelToolkit
