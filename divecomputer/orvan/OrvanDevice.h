#pragma once

#include "communication/CspProtocol.h"
#include "communication/IChannel.h"
#include "divecomputer/ProfileList.h"
#include "divecomputer/orvan/OrvanDeviceAbs.h"
#include "divecomputer/orvan/ParamNotifier.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Halvex {

// The driver of the newer dive computers. Built on a port, it asks the computer for its model and
// makes the model device that serves the model's own operations; it is open when that worked. Only
// one can be open at a time: the dive-log readers reach device memory through the open one.
//
// The dive log is read once per driver: first the list of profiles with their headers, then a
// profile's samples and events when it is first asked for. Profiles stay owned by the driver.
class OrvanDevice : public DiveComputerAbs
{
public:
    enum Command : std::uint8_t
    {
        ModelQuery = 0x0F,
        Sleep = 0x0B,
        ResetHistory = 0x20
    };
    static constexpr unsigned EEPROM_SIZE = 32768;
    static constexpr unsigned PACKET_SIZE = 120;
    static constexpr unsigned RETRIES = 3;
    static constexpr unsigned QUERY_TIMEOUT_ECHO = 100;
    static constexpr unsigned QUERY_TIMEOUT_LUMO2 = 500;
    static constexpr unsigned REPLY_TIMEOUT = 3000;
    static constexpr unsigned SERIAL_NUMBER_AT = 35;
    static constexpr unsigned PERSONAL_INFO_AT = 350;

    // useOrvanChannelP: the half-duplex echo line; otherwise the maker's cable (Lumo2Port).
    OrvanDevice(unsigned portP, bool useOrvanChannelP);
    // For a channel made elsewhere (tests); owned.
    OrvanDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP, bool useOrvanChannelP);
    ~OrvanDevice() override;

    static std::unique_ptr<Communication::IChannel> createChannel(unsigned portP, bool useOrvanChannelP);

    bool isOpen() override { return m_modelDevice != nullptr; }
    const char* getName() override;
    std::uint32_t getModelId() const { return m_modelId; }

    unsigned readProfiles() override;
    bool getProfileDateTime(std::uint32_t (&outP)[6], unsigned profileP) override;
    bool getProfileSummary(std::uint32_t (&outP)[7], unsigned profileP) override;
    DiveProfile* getProfile(unsigned profileP) override;
    bool getDeviceInfo(DeviceInfo& infoP) override;
    bool getPersonalInfo(PersonalInfo& infoP) override;
    bool setPersonalInfo(const PersonalInfo& infoP) override;
    bool getHistory(History& historyP) override;
    bool getFreeDiveHistory(FreeDiveHistory& historyP) override;
    bool resetHistory() override;
    bool sendModeCommand(std::uint8_t modeP) override;
    bool sleep() override;
    bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override;
    bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override;
    bool getAlarmData(int alarmIdP, AlarmData& dataP) override;
    bool setAlarmData(int alarmIdP, const AlarmData& dataP) override;
    bool getTissueCalcSetting(TissueCalcSetting& settingP) override;
    bool setTissueCalcSetting(const TissueCalcSetting& settingP) override;
    bool readMemory(void* targetP, unsigned addressP, unsigned sizeP) override;
    bool writeMemory(unsigned addressP, const void* sourceP, unsigned sizeP) override;

    // Device memory for the dive-log readers, through the open device; false when none is open. A
    // failed transfer throws std::runtime_error, which the log reading catches.
    static bool readCallback(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP);
    static bool writeCallback(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP);
    bool logRead(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP);
    bool logWrite(std::uint16_t offsetP, const std::uint8_t* bufferP, std::uint8_t sizeP);

    static OrvanDevice* openDevice() { return s_this.load(); }

private:
    class Listeners;

    // Whether a computer answered the query.
    bool queryModel(unsigned portP, bool useOrvanChannelP);
    // Runs a model device's operation with its error cleared and takes its error over.
    template <class Operation>
    bool forward(Operation operationP);
    [[noreturn]] void failLogTransfer(const std::string& messageP);
    bool checkRange(const void* pointerP, unsigned addressP, unsigned sizeP);
    void readLogHeaders();
    bool readSamples(DiveProfile& profileP);

    // Listeners of the log notifiers while one profile is read.
    void onDepth(const DepthEvent& eventP);
    void onTemperature(const TemperatureEvent& eventP);
    void onPressure(const PressureEvent& eventP);
    void onGas(const GasEvent& eventP);
    void onState(const StateEvent& eventP);
    void onBookMark(const BookMarkEvent& eventP);
    void onAlarm(const AlarmEvent& eventP);
    void onDeviceData(const DeviceDataEvent& eventP);
    // Adds an event to the profile being read, its time offset counted from the dive start.
    template <class Record>
    void addTimed(TRecordList<Record>& (DiveProfile::*listP)(), Record recordP);

    std::unique_ptr<Communication::IChannel> m_channel;
    Communication::CachingCspProtocol m_protocol;
    const char* m_modelName = nullptr;
    std::uint32_t m_cspErrorCount = 0;
    std::uint32_t m_modelId = 0;
    // The dive log: -1 until it was read.
    int m_numProfiles = -1;
    ProfileList m_profiles{*this};
    std::vector<bool> m_profileRead;
    DiveProfile* m_reading = nullptr;
    std::uint32_t m_runningTime = 0;    // seconds, of the last depth sample
    std::uint32_t m_sampleInterval = 0; // seconds
    std::unique_ptr<OrvanDeviceAbs> m_modelDevice;

    static std::atomic<OrvanDevice*> s_this;
};

} // namespace Halvex
