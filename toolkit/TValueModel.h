/*
 * Stores the value in a member; the base's setValue compares, validates and publishes around
 * doSetValue, which therefore only assigns.
 */
#pragma once

#include "toolkit/TValueModelAbs.h"

namespace Halvex::ModelToolkit {

template <class T, class M = SwToolkit::NullType>
class TValueModel : public TValueModelAbs<T, M>
{
public:
    // The starting value is stored without asking a validator or publishing.
    explicit TValueModel(const T& valueP = TValueTraits<T>::empty()) : m_value(valueP) {}

protected:
    void doSetValue(const T& valueP) override { m_value = valueP; }
    T doGetValue() const override { return m_value; }

private:
    T m_value;
};

} // namespace Halvex::ModelToolkit
