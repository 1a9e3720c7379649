#pragma once

#include "core/plan/ProfileSample.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Halvex::Diving {

// The logbook as the import facade sees it: its users with their trimix-computer dives, and one dive in
// full. Main thread only.
class IDiveImporter
{
public:
    struct LogHeader
    {
        std::string m_name;
        std::uint32_t m_id = 0; // the dive's ItemID

        bool operator==(const LogHeader&) const = default;
    };

    struct User
    {
        std::string m_name;
        std::vector<LogHeader> m_logs; // newest first

        bool operator==(const User&) const = default;
    };

    struct Log
    {
        std::string m_name;
        std::uint32_t m_id = 0;
        // A first sample at 0 s and 0 m, then the logged samples in logged order.
        std::vector<ProfileSample> m_samples;
        // Per compartment 1 to 9, in mbar; 0.0 where the logged text had no number.
        std::vector<double> m_heliumPressures;
        std::vector<double> m_nitrogenPressures;
        std::uint32_t m_cns = 0; // percent of the limit
        std::uint32_t m_otu = 0;
        // The bottom gas in whole percent, already corrected into a breathable trimix.
        std::uint32_t m_bottomO2 = 0;
        std::uint32_t m_bottomHe = 0;
        // How many of the 18 nitrogen and helium pressures the logged text really held, and whether
        // CNS and OTU were logged: a missing number must not pass for a logged zero.
        std::size_t m_tissueValues = 0;
        bool m_dosesLogged = false;
    };

    enum Result
    {
        READ,
        // No user of the logbook id the program was started with, or no such dive (any more).
        NOT_FOUND,
        // The logbook could not be opened or read; the reason is in the error log.
        UNREADABLE,
        // There is no logbook file.
        NO_LOGBOOK
    };

    // Appends the users with their dives; the other results append nothing.
    virtual Result getUsers(std::vector<User>& usersP) = 0;
    // Fills a default-built log with the dive of that ItemID; the log is left alone unless READ.
    virtual Result getLog(Log& logP, std::uint32_t idP) = 0;

protected:
    ~IDiveImporter() = default;
};

} // namespace Halvex::Diving
