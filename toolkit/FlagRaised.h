#pragma once

namespace Halvex::SwToolkit {

// Raises a guard flag for its own life and puts back what the flag held before, also when the guarded
// work throws.
class FlagRaised
{
public:
    explicit FlagRaised(bool& flagP) : m_flag(flagP), m_before(flagP) { m_flag = true; }
    ~FlagRaised() { m_flag = m_before; }
    FlagRaised(const FlagRaised&) = delete;
    FlagRaised& operator=(const FlagRaised&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace Halvex::SwToolkit
