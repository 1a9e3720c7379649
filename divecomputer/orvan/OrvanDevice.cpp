#include "divecomputer/orvan/OrvanDevice.h"

#include "communication/Lumo2Port.h"
#include "divecomputer/ModelNames.h"
#include "divecomputer/orvan/KestraDevice.h"
#include "divecomputer/orvan/MorvikDevice.h"
#include "divecomputer/orvan/OrvanChannel.h"
#include "divecomputer/orvan/SelboDevice.h"
#include "divecomputer/orvan/TrionaDevice.h"
#include "divecomputer/orvan/VarrinDevice.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <sstream>
#include <stdexcept>

namespace Halvex {

std::atomic<OrvanDevice*> OrvanDevice::s_this{nullptr};

namespace {

using ModelDeviceMaker = std::unique_ptr<OrvanDeviceAbs> (*)(Communication::CachingCspProtocol&);

template <class Device>
std::unique_ptr<OrvanDeviceAbs> make(Communication::CachingCspProtocol& protocolP)
{
    return std::make_unique<Device>(protocolP);
}

struct Model
{
    std::uint32_t id;
    const char* name;
    ModelDeviceMaker maker;
};

const Model MODELS[] = {
    {14, ModelNames::KESTRA, make<KestraDevice>},  {15, ModelNames::MORVIK, make<MorvikDevice>},
    {16, ModelNames::ARDEL2, make<VarrinDevice>},  {17, ModelNames::QUILLO2, make<VarrinDevice>},
    {18, ModelNames::SELBO, make<SelboDevice>},    {19, ModelNames::ARDEL3, make<VarrinDevice>},
    {20, ModelNames::QUILLO3, make<VarrinDevice>}, {21, ModelNames::TRIONA, make<TrionaDevice>},
};

} // namespace

std::unique_ptr<Communication::IChannel> OrvanDevice::createChannel(unsigned portP, bool useOrvanChannelP)
{
    if (useOrvanChannelP) {
        return std::make_unique<OrvanChannel>(portP);
    }
    return std::make_unique<Communication::Lumo2Port>(portP);
}

OrvanDevice::OrvanDevice(unsigned portP, bool useOrvanChannelP)
    : OrvanDevice(createChannel(portP, useOrvanChannelP), portP, useOrvanChannelP)
{}

OrvanDevice::OrvanDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP,
                         bool useOrvanChannelP)
    : m_channel(std::move(channelP)), m_protocol(*m_channel, EEPROM_SIZE, PACKET_SIZE, true, false, RETRIES)
{
    m_protocol.setErrorCounter(&m_cspErrorCount);
    if (!VERIFY(s_this.load() == nullptr)) {
        DebugTrace() << "Orvan and Varrin2 device SW not re-entrant\n";
        return;
    }
    queryModel(portP, useOrvanChannelP);
    setError(m_modelDevice ? NoError : NoDevice);
    if (m_modelDevice) {
        s_this = this;
    }
}

void OrvanDevice::queryModel(unsigned portP, bool useOrvanChannelP)
{
    // A port without a computer must be given up quickly; later requests may take their time.
    m_protocol.setTimeout(useOrvanChannelP ? QUERY_TIMEOUT_ECHO : QUERY_TIMEOUT_LUMO2);
    std::uint8_t reply[4] = {};
    const bool answered = m_protocol.command(ModelQuery, nullptr, 0, reply, 4);
    m_protocol.setTimeout(REPLY_TIMEOUT);
    if (!answered) {
        DebugTrace() << "Can not find " << (useOrvanChannelP ? "Orvan" : "Varrin") << " device on COM"
                     << portP << "\n";
        return;
    }
    m_modelId = reply[0];
    for (const Model& model : MODELS) {
        if (model.id == m_modelId) {
            m_modelDevice = model.maker(m_protocol);
            m_modelName = model.name;
            return;
        }
    }
    DebugTrace() << "Unknown device " << m_modelId << "found on COM" << portP << "\n";
    m_modelId = 0;
}

OrvanDevice::~OrvanDevice()
{
    m_modelDevice.reset();
    OrvanDevice* self = this;
    s_this.compare_exchange_strong(self, nullptr);
    DebugTrace() << "Csp error count: " << m_cspErrorCount << "\n";
}

const char* OrvanDevice::getName()
{
    return m_modelDevice ? m_modelName : "No device";
}

// The dive log is read by the model's log reader, which this driver does not have yet.
unsigned OrvanDevice::readProfiles()
{
    setError(NotSupported);
    return 0;
}

bool OrvanDevice::getProfileDateTime(std::uint32_t (&)[6], unsigned)
{
    return notSupported();
}

bool OrvanDevice::getProfileSummary(std::uint32_t (&)[7], unsigned)
{
    return notSupported();
}

DiveProfile* OrvanDevice::getProfile(unsigned)
{
    setError(NotSupported);
    return nullptr;
}

bool OrvanDevice::getDeviceInfo(DeviceInfo& infoP)
{
    std::uint8_t reply[4] = {};
    std::uint8_t serial[4] = {};
    const bool retVal = m_protocol.command(ModelQuery, nullptr, 0, reply, 4) &&
                        m_protocol.readFrom(serial, SERIAL_NUMBER_AT, 4);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    infoP.m_model = reply[0];
    infoP.m_identification[0] = reply[1];
    infoP.m_identification[1] = reply[2];
    infoP.m_identification[2] = reply[3];
    infoP.m_serialNumber = std::uint32_t(serial[0]) | (std::uint32_t(serial[1]) << 8) |
                           (std::uint32_t(serial[2]) << 16) | (std::uint32_t(serial[3]) << 24);
    return true;
}

bool OrvanDevice::getPersonalInfo(PersonalInfo& infoP)
{
    auto* text = reinterpret_cast<std::uint8_t*>(infoP.m_text);
    const bool retVal = m_protocol.readFrom(text, PERSONAL_INFO_AT, PersonalInfo::SIZE);
    if (!VERIFY(retVal)) {
        infoP.m_text[0] = 0;
        setError(CommunicationFailed);
        return false;
    }
    infoP.m_text[PersonalInfo::SIZE - 1] = 0;
    return true;
}

bool OrvanDevice::setPersonalInfo(const PersonalInfo& infoP)
{
    if (!VERIFY(m_protocol.writeTo(PERSONAL_INFO_AT, reinterpret_cast<const std::uint8_t*>(infoP.c_str()),
                                   PersonalInfo::SIZE))) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

template <class Operation>
bool OrvanDevice::forward(Operation operationP)
{
    if (!m_modelDevice) {
        setError(NoDevice);
        return false;
    }
    m_modelDevice->setError(NoError);
    const bool result = operationP(*m_modelDevice);
    setError(m_modelDevice->getError());
    return result;
}

bool OrvanDevice::getHistory(History& historyP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.getHistory(historyP); });
}

bool OrvanDevice::getFreeDiveHistory(FreeDiveHistory& historyP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.getFreeDiveHistory(historyP); });
}

bool OrvanDevice::sendModeCommand(std::uint8_t modeP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.sendModeCommand(modeP); });
}

bool OrvanDevice::getMixtures(DiveProfile::Mixture (&mixturesP)[8])
{
    return forward([&](OrvanDeviceAbs& d) { return d.getMixtures(mixturesP); });
}

bool OrvanDevice::setMixtures(const DiveProfile::Mixture (&mixturesP)[8])
{
    return forward([&](OrvanDeviceAbs& d) { return d.setMixtures(mixturesP); });
}

bool OrvanDevice::getAlarmData(int alarmIdP, AlarmData& dataP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.getAlarmData(alarmIdP, dataP); });
}

bool OrvanDevice::setAlarmData(int alarmIdP, const AlarmData& dataP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.setAlarmData(alarmIdP, dataP); });
}

bool OrvanDevice::getTissueCalcSetting(TissueCalcSetting& settingP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.getTissueCalcSetting(settingP); });
}

bool OrvanDevice::setTissueCalcSetting(const TissueCalcSetting& settingP)
{
    return forward([&](OrvanDeviceAbs& d) { return d.setTissueCalcSetting(settingP); });
}

bool OrvanDevice::resetHistory()
{
    const bool retVal = m_protocol.command(ResetHistory, nullptr, 0);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    m_protocol.clearCache();
    return true;
}

bool OrvanDevice::sleep()
{
    // The computer may go to sleep before it answers.
    m_protocol.command(Sleep, nullptr, 0);
    return true;
}

bool OrvanDevice::checkRange(const void* pointerP, unsigned addressP, unsigned sizeP)
{
    if (!VERIFY(pointerP != nullptr)) {
        setError(InvalidArgument);
        return false;
    }
    if (!VERIFY(addressP < EEPROM_SIZE && std::uint64_t(addressP) + sizeP <= EEPROM_SIZE)) {
        DebugTrace() << "Invalid range: [" << addressP << ", " << std::uint64_t(addressP) + sizeP << "]\n";
        setError(InvalidArgument);
        return false;
    }
    return true;
}

bool OrvanDevice::readMemory(void* targetP, unsigned addressP, unsigned sizeP)
{
    if (!checkRange(targetP, addressP, sizeP)) {
        return false;
    }
    if (!VERIFY(m_protocol.readFrom(static_cast<std::uint8_t*>(targetP), addressP, sizeP))) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

bool OrvanDevice::writeMemory(unsigned addressP, const void* sourceP, unsigned sizeP)
{
    if (!checkRange(sourceP, addressP, sizeP)) {
        return false;
    }
    if (!VERIFY(m_protocol.writeTo(addressP, static_cast<const std::uint8_t*>(sourceP), sizeP))) {
        setError(CommunicationFailed);
        return false;
    }
    return true;
}

void OrvanDevice::failLogTransfer(const std::string& messageP)
{
    setError(CommunicationFailed);
    DebugTrace() << messageP << "\n";
    throw std::runtime_error(messageP);
}

bool OrvanDevice::logRead(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP)
{
    if (!VERIFY(m_protocol.readFrom(bufferP, offsetP, sizeP))) {
        std::ostringstream message;
        message << "readFrom(" << offsetP << ", " << unsigned(sizeP) << "failed";
        failLogTransfer(message.str());
    }
    return true;
}

bool OrvanDevice::logWrite(std::uint16_t offsetP, const std::uint8_t* bufferP, std::uint8_t sizeP)
{
    if (!VERIFY(m_protocol.writeTo(offsetP, bufferP, sizeP))) {
        std::ostringstream message;
        message << "writeTo(" << offsetP << ", " << unsigned(sizeP) << ") failed";
        failLogTransfer(message.str());
    }
    return true;
}

bool OrvanDevice::readCallback(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP)
{
    OrvanDevice* device = s_this.load();
    return device && device->logRead(offsetP, bufferP, sizeP);
}

bool OrvanDevice::writeCallback(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP)
{
    OrvanDevice* device = s_this.load();
    return device && device->logWrite(offsetP, bufferP, sizeP);
}

} // namespace Halvex
