/*
 * Gives read and write access to one value, without any notification.
 */
#pragma once

namespace Halvex::ModelToolkit {

template <class T>
class IValue
{
public:
    virtual ~IValue() = default;
    virtual T getValue() const = 0;
    virtual void setValue(const T& valueP) = 0;
};

} // namespace Halvex::ModelToolkit
