#pragma once

#include "communication/IChannel.h"
#include "communication/LumoProtocol.h"
#include "divecomputer/DiveComputerAbs.h"
#include "divecomputer/ProfileList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex {

// The driver of the older dive computers: nine models that share one memory layout and one link. It
// tells the model by a byte of the memory, reads the dive log once as a series of profiles, and reads
// and writes the device information, the personal text and the history. It has no settings
// operations.
class LumoDevice : public DiveComputerAbs
{
public:
    static constexpr unsigned EEPROM_SIZE = 8192;
    static constexpr unsigned ATTEMPTS = 5;
    static constexpr unsigned HISTORY_AT = 30;
    static constexpr unsigned HISTORY_LEN = 6;
    static constexpr unsigned DEV_INFO_AT = 36;
    static constexpr unsigned DEV_INFO_LEN = 6;
    static constexpr unsigned PERS_DATA_AT = 44;
    static constexpr unsigned PERS_DATA_LEN = 30;
    static constexpr unsigned SYS_DATA_AT = 81;
    static constexpr unsigned SYS_DATA_LEN = 11;
    static constexpr unsigned FREE_HISTORY_AT = 92;
    static constexpr unsigned FREE_HISTORY_LEN = 4;
    static constexpr std::uint8_t DIVE_END_MARK = 0x80;

    // Opens the port (2400 baud, odd parity) and asks the computer for its model.
    explicit LumoDevice(unsigned portP);
    // For a channel made elsewhere (tests); owned.
    LumoDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP);
    ~LumoDevice() override;

    bool isOpen() override { return m_name != nullptr; }
    const char* getName() override { return m_name ? m_name : ""; }
    std::uint8_t getModel() const { return m_model; }

    unsigned readProfiles() override;
    bool getProfileDateTime(std::uint32_t (&outP)[6], unsigned profileP) override;
    bool getProfileSummary(std::uint32_t (&outP)[7], unsigned profileP) override;
    DiveProfile* getProfile(unsigned profileP) override;
    bool getDeviceInfo(DeviceInfo& infoP) override;
    bool getPersonalInfo(PersonalInfo& infoP) override;
    bool setPersonalInfo(const PersonalInfo& infoP) override;
    bool getHistory(History& historyP) override;
    bool resetHistory() override;
    bool sleep() override;
    bool readMemory(void* targetP, unsigned addressP, unsigned sizeP) override;
    bool writeMemory(unsigned addressP, const void* sourceP, unsigned sizeP) override;

private:
    // What the log reader takes from the system data.
    struct SysData
    {
        unsigned m_startProfileLen = 0; // bytes before the first sample of a profile
        unsigned m_endProfileLen = 0;   // bytes from the end mark to the end of a profile
    };
    enum class Parsed
    {
        Accepted,
        Invalid, // no end mark where it belongs: the rest of the log cannot be trusted
        Trash    // values no dive has; left out
    };

    LumoDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP, bool portOpenP);
    void identify(unsigned portP);
    bool readSysData(SysData& sysDataP);
    bool readLog();
    void drain();
    Parsed parseProfile(DiveProfile& profileP, const SysData& sysDataP, const std::uint8_t* dataP,
                        unsigned lengthP);
    bool checkRange(const void* pointerP, const char* checkP, unsigned addressP, unsigned sizeP);

    std::unique_ptr<Communication::IChannel> m_port;
    Communication::LumoProtocol m_protocol;
    const char* m_name = nullptr;
    ProfileList m_profiles{*this};
    bool m_profilesRead = false;
    std::uint8_t m_model = 0;
};

} // namespace Halvex
