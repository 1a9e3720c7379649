#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/StringConversion.h"
#include "toolkit/TSelectionModelAbs.h"

#include <type_traits>

namespace Halvex::ModelToolkit {

// Presents a numeric value model as a selection over count evenly spaced values from min to max.
// Selecting an item sets the value; the selection follows the value, whoever sets it.
template <class T, class M = SwToolkit::NullType>
class TNumberPickerModel : public TSelectionModelAbs<M>,
                           public SwToolkit::IObserver<const typename IValueModel<T>::Event&>
{
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, double>, "a picker works over int or double");

public:
    using ValueEvent = typename IValueModel<T>::Event;

    // The bounds may come in either order. Fewer than one step is taken as one: with a single item the
    // spacing would divide by zero.
    TNumberPickerModel(IValueModel<T>& modelP, T boundAP, T boundBP, int stepsP)
        : m_model(&modelP), m_min(boundAP < boundBP ? boundAP : boundBP),
          m_max(boundAP < boundBP ? boundBP : boundAP)
    {
        const int steps = stepsP < 1 ? 1 : stepsP;
        // A tenth of one step in value units (integer division for int), added to the index quotient
        // in indexOf so that rounding error cannot drop an item's own value to the item below.
        m_offset = (m_max - m_min) / static_cast<T>(10 * steps);
        m_count = steps + 1;
        m_selection = indexOf(m_model->getValue());
        m_model->attach(this);
    }
    TNumberPickerModel(const TNumberPickerModel&) = delete;
    TNumberPickerModel& operator=(const TNumberPickerModel&) = delete;
    ~TNumberPickerModel() override { m_model->detach(this); }

    T valueAt(int indexP) const
    {
        if (indexP < 0) {
            return m_min;
        }
        if (indexP >= m_count) {
            return m_max;
        }
        const long double value = m_min + static_cast<long double>(indexP) * (m_max - m_min) /
                                              static_cast<long double>(m_count - 1);
        return static_cast<T>(value);
    }

    int indexOf(T valueP) const
    {
        if (!(valueP > m_min)) {
            return 0;
        }
        if (valueP >= m_max) {
            return m_count - 1;
        }
        const double quotient = static_cast<double>(static_cast<long double>(m_count - 1) * (valueP - m_min) /
                                                    static_cast<long double>(m_max - m_min));
        const int index = static_cast<int>(quotient + m_offset);
        // The offset is a tenth of a step in value units; over steps wider than ten units it would push
        // the index past the last item.
        return index < m_count - 1 ? index : m_count - 1;
    }

    T getMin() const { return m_min; }
    T getMax() const { return m_max; }
    T getOffset() const { return m_offset; }

    int getSelection() const override { return m_selection; }

    // The value model's notification brings the selection back from the stored value.
    void setSelection(int indexP) override
    {
        if (indexP < 0 || indexP >= m_count) {
            return;
        }
        m_selection = indexP;
        m_model->setValue(valueAt(indexP));
    }

    int getCount() const override { return m_count; }

    unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const override
    {
        return copyString(bufferP, sizeP, toString(valueAt(indexP)).c_str());
    }

    void notify(const ValueEvent&) override
    {
        m_selection = indexOf(m_model->getValue());
        this->publish(false);
    }

private:
    IValueModel<T>* m_model;
    T m_min;
    T m_max;
    T m_offset{};
    int m_count = 0;
    int m_selection = -1;
};

} // namespace Halvex::ModelToolkit
