#pragma once

#include "divecomputer/DiveComputerAbs.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex {

// The profiles a driver has read, handed out by their number in the list. A number out of the list
// is logged and leaves the driver's error InvalidArgument.
class ProfileList
{
public:
    explicit ProfileList(DiveComputerAbs& driverP) : m_driver(driverP) {}

    std::size_t size() const { return m_profiles.size(); }
    void clear() { m_profiles.clear(); }
    void add(std::shared_ptr<DiveProfile> profileP) { m_profiles.push_back(std::move(profileP)); }
    void reverse();
    DiveProfile& operator[](std::size_t indexP) { return *m_profiles[indexP]; }

    bool check(unsigned profileNumberP);
    bool getDateTime(std::uint32_t (&outP)[6], unsigned profileNumberP);
    // The date and time, then header word 14.
    bool getSummary(std::uint32_t (&outP)[7], unsigned profileNumberP);
    DiveProfile* get(unsigned profileNumberP);

private:
    DiveComputerAbs& m_driver;
    std::vector<std::shared_ptr<DiveProfile>> m_profiles;
};

} // namespace Halvex
