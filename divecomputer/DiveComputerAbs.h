#pragma once

#include "divecomputer/DiveProfile.h"

#include <cstdint>
#include <string>

namespace Halvex {

// The driver of one dive computer. Every family implements it; the optional operations default to
// "not supported". Failures are reported as false and a one-byte error code, never thrown.
class DiveComputerAbs
{
public:
    enum Error : std::uint8_t
    {
        NoError = 0,
        PortNotOpened = 1, // the older family could not open the serial port
        NoDevice = 2,      // nothing answered
        ModelRefused = 3,  // no table row for the name, or not on that port
        CommunicationFailed = 4,
        InvalidArgument = 5, // also: the given port may not be used
        ProfileInvalid = 6,
        NotSupported = 7,
        UnknownModel = 8 // a computer answered that is of no model the driver knows
    };

#pragma pack(push, 1)
    struct AlarmData
    {
        std::uint8_t m_enabled = 0;
        std::uint32_t m_value = 0; // dive time in minutes, maximum depth in centimetres
    };

    struct TissueCalcSetting
    {
        std::int32_t m_personal = 0; // conservatism -2 to 2
        std::int32_t m_altitude = 0; // altitude setting 0 to 2
    };

    struct DeviceInfo
    {
        std::uint8_t m_model = 0;
        std::uint8_t m_identification[3] = {};
        std::uint32_t m_serialNumber = 0; // as stored in device memory, first byte lowest
    };

    struct PersonalInfo
    {
        static constexpr unsigned SIZE = 40;
        // At most SIZE - 1 characters and a terminating NUL.
        void set(const char* textP);
        const char* c_str() const { return m_text; }

        char m_text[SIZE] = {};
    };

    struct History
    {
        double maxDepth = 0.0;      // metres
        std::uint32_t diveTime = 0; // seconds
        std::uint32_t diveCount = 0;
        double freeDiveMaxDepth = 0.0;
        std::uint32_t freeDiveWord = 0;
        std::uint32_t freeDiveShort = 0;
    };

    struct FreeDiveHistory
    {
        double firstDepth = 0.0;
        std::uint32_t firstTime = 0;
        double secondDepth = 0.0;
        std::uint32_t secondTime = 0;
        std::uint32_t freeDiveWord = 0;
        std::uint32_t freeDiveShort = 0;
    };
#pragma pack(pop)

    DiveComputerAbs() = default;
    virtual ~DiveComputerAbs() = default;
    DiveComputerAbs(const DiveComputerAbs&) = delete;
    DiveComputerAbs& operator=(const DiveComputerAbs&) = delete;

    void setError(std::uint8_t errorP)
    {
        m_error = errorP;
    }
    std::uint8_t getError() const
    {
        return m_error;
    }

    // Whether a device answered.
    virtual bool isOpen() = 0;
    virtual const char* getName() = 0;
    // Reads the dive log; the number of profiles.
    virtual unsigned readProfiles() = 0;
    virtual bool getProfileDateTime(std::uint32_t (&outP)[6], unsigned profileP) = 0;
    virtual bool getProfileSummary(std::uint32_t (&outP)[7], unsigned profileP) = 0;
    // The profile the driver holds, null on failure.
    virtual DiveProfile* getProfile(unsigned profileP) = 0;
    virtual bool getDeviceInfo(DeviceInfo& infoP) = 0;
    virtual bool getPersonalInfo(PersonalInfo& infoP) = 0;
    virtual bool setPersonalInfo(const PersonalInfo& infoP) = 0;
    virtual bool getHistory(History& historyP) = 0;
    virtual bool getFreeDiveHistory(FreeDiveHistory& historyP);
    virtual bool resetHistory() = 0;
    virtual bool sendModeCommand(std::uint8_t modeP);
    virtual bool sleep() = 0;
    virtual bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]);
    virtual bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]);
    virtual bool getAlarmData(int alarmIdP, AlarmData& dataP);
    virtual bool setAlarmData(int alarmIdP, const AlarmData& dataP);
    virtual bool getTissueCalcSetting(TissueCalcSetting& settingP);
    virtual bool setTissueCalcSetting(const TissueCalcSetting& settingP);
    virtual bool readMemory(void* targetP, unsigned addressP, unsigned sizeP);
    virtual bool writeMemory(unsigned addressP, const void* sourceP, unsigned sizeP);

    // The model factory. create() returns an open driver, owned by the caller, or null with the cause
    // in errorP. A name names a model of the table; no name probes the port with every family.
    static DiveComputerAbs* create(unsigned portP, std::uint8_t* errorP, const char* modelNameP);
    static DiveComputerAbs* createByName(unsigned portP, std::uint8_t* errorP, const char* modelNameP);
    static DiveComputerAbs* createByPort(unsigned portP, std::uint8_t* errorP);
    // The name the table is searched for: the service-mode access text stands for the service model.
    static std::string mapModelName(const char* modelNameP);

    // The text that opens the service model; empty (the default) keeps it closed.
    static void setServiceModeAccess(const std::string& accessP);

protected:
    // Sets NotSupported and returns false.
    bool notSupported();

private:
    std::uint8_t m_error = NoError;
};

static_assert(sizeof(DiveComputerAbs::AlarmData) == 5);
static_assert(sizeof(DiveComputerAbs::TissueCalcSetting) == 8);
static_assert(sizeof(DiveComputerAbs::DeviceInfo) == 8);
static_assert(sizeof(DiveComputerAbs::PersonalInfo) == 40);
static_assert(sizeof(DiveComputerAbs::History) == 32);
static_assert(sizeof(DiveComputerAbs::FreeDiveHistory) == 32);
static_assert(sizeof(DiveProfile::Mixture[DiveProfile::MIXTURES]) == 136);

} // namespace Halvex
