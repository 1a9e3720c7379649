#pragma once

#include "core/plan/DivePlan.h"
#include "toolkit/IValueModel.h"

#include <array>
#include <cstdint>

namespace Halvex::Diving {

// The planner's one connection to the trimix dive computer, as the transfer facade sees it. It looks
// for the computer in the background, reads its settings when it finds one, and writes and verifies a
// settings record on request. Every operation here is for the main thread; the models change only
// there.
class IDiveComputer
{
public:
    // The settings exchanged with the computer, copied whole wherever they cross a thread.
    struct DiveSettings
    {
        // The depth alarm the computer takes, metres.
        static constexpr double DEPTH_ALARM_MIN = 3.0;
        static constexpr double DEPTH_ALARM_MAX = 120.0;

        struct Mixture
        {
            double ppO2 = 0.0;      // maximum oxygen partial pressure, bar
            std::int32_t state = 0; // 0 off, 1 primary, 2 secondary
            std::int32_t oxygen = 0;
            std::int32_t helium = 0;
            // False for a gas read from the computer switched on with values the computer could not
            // have been given (a state, a mix or a ppO2 out of range): kept as it was read, to be shown,
            // and never written back.
            bool accepted = true;

            bool operator==(const Mixture&) const = default;
        };

        std::array<Mixture, DivePlan::NUMBER_OF_MIXTURES> mixtures{}; // the plan's mixtures, 1 first
        double depthAlarm = 0.0;                                      // metres
        std::int32_t timeAlarm = 0;                                   // seconds
        bool depthAlarmOn = false;
        bool timeAlarmOn = false;
        std::int32_t personal = 0; // conservatism index 0 to 4 (P-2 to P2)
        std::int32_t altitude = 0; // altitude setting 0 to 2 (A0 to A2)

        bool operator==(const DiveSettings&) const = default;
    };

    // The values of the status model. Each comes with its connected flag: true for Ready, Writing,
    // Verifying and TransferOk, false for the others.
    enum DeviceStatus
    {
        NoDevice = 0,
        Ready = 1,
        Searching = 2,
        Reading = 3,
        Writing = 4,
        Verifying = 5,
        TransferOk = 6,
        TransferFailed = 7
    };

    // What a job that ended in TransferFailed failed at; NoFailure with every other status.
    enum Failure
    {
        NoFailure = 0,
        // A store: no trimix computer answered.
        NotFound = 1,
        // A store: a value lies outside what the computer accepts; nothing was sent.
        Refused = 2,
        // A store: a write failed or timed out; the computer may hold part of the record.
        WriteFailed = 3,
        // A store: reading back failed or timed out.
        VerifyFailed = 4,
        // A store: the computer holds other values than were written.
        Differed = 5,
        // A search: reading the computer's settings failed.
        ReadFailed = 6,
        // A store: a computer of another model answered, one the planner cannot write to; nothing was
        // sent.
        OtherModel = 7
    };

    // Whether the failure ended a store, which only the user starts.
    static bool isStoreFailure(int failureP) { return failureP != NoFailure && failureP != ReadFailed; }

    virtual ~IDiveComputer() = default;

    // Lets the worker and the search timer run; the first search follows one period later.
    virtual void start() = 0;
    // True from a successful read of the computer until a store fails.
    virtual ModelToolkit::IValueModel<bool>& getConnected() = 0;
    // A DeviceStatus.
    virtual ModelToolkit::IValueModel<int>& getStatus() = 0;
    // A Failure; set before the status it belongs to.
    virtual ModelToolkit::IValueModel<int>& getFailure() = 0;
    // The settings last read from the computer or last handed in; always true.
    virtual bool getSettings(DiveSettings& settingsP) = 0;
    // Keeps the record (depth alarm within 3 to 120 m) and queues writing it; always true. How it went
    // comes back through the status.
    virtual bool setSettings(const DiveSettings& settingsP) = 0;
};

} // namespace Halvex::Diving
