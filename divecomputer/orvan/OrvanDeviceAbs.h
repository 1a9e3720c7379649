#pragma once

#include "divecomputer/DiveComputerAbs.h"

#include <cstdint>

namespace Halvex {

// Base of the model devices of the newer family. The driver (OrvanDevice) talks to the dive computer
// for what all models share and hands the model's own operations to its model device: its settings,
// its history and the steps of reading its dive log.
class OrvanDeviceAbs : public DiveComputerAbs
{
public:
    // The model devices serve only the operations of their model; the driver answers the others.
    bool isOpen() override { return false; }
    const char* getName() override { return "OrvanDeviceAbs"; }
    unsigned readProfiles() override { return 0; }
    bool getProfileDateTime(std::uint32_t (&)[6], unsigned) override { return false; }
    bool getProfileSummary(std::uint32_t (&)[7], unsigned) override { return false; }
    DiveProfile* getProfile(unsigned) override { return nullptr; }
    bool getDeviceInfo(DeviceInfo&) override { return false; }
    bool getPersonalInfo(PersonalInfo&) override { return false; }
    bool setPersonalInfo(const PersonalInfo&) override { return false; }
    bool resetHistory() override { return false; }
    bool sleep() override { return false; }
    bool getHistory(History& historyP) override = 0;

    // The dive log, step by step: read its header, count the profiles, open one and fill the
    // profile's header, prepare the profile for its samples, then step until the log says it ended.
    virtual void initDiveLog() = 0;
    virtual std::uint16_t getNumProfiles() = 0;
    virtual bool openProfile(std::uint16_t indexP) = 0;
    // Of the profile opened last.
    virtual bool readProfileHeader(DiveProfile::Header& headerP) = 0;
    // Opens the profile and sets up its series and its records of the dive start.
    virtual bool readProfile(std::uint16_t indexP, DiveProfile& profileP) = 0;
    // Hands the next sample or event to the notifiers; false at the end.
    virtual bool readLogStep() = 0;
    // The program alarm id of a device alarm index; -1 when the model has none for it.
    virtual int mapAlarmId(int deviceAlarmP) = 0;

    // The device alarm bits as a set of program alarm ids; bits without an id are dropped.
    std::uint32_t mapAlarmBits(std::uint32_t deviceBitsP);

    // Shifts the nine tissue words right by the width each compartment's value is stored with.
    static void shiftTissueWords(std::uint16_t (&wordsP)[9]);
};

} // namespace Halvex
