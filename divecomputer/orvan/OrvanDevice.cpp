/*
 * Drives one dive computer over a channel: the constructor asks for the model id, finds it in a
 * table and makes the model device to which model-specific calls are forwarded. Log readers reach
 * device memory through static callbacks that look up the open driver in s_this. readProfiles
 * collects the headers, and getProfile later fetches samples by stepping through the log while
 * listeners append the published events to the profile in m_reading. A failed transfer during log
 * reading is thrown through the reader and caught in readLogHeaders or getProfile, which turn it
 * into an error code.
 */
#include "divecomputer/orvan/OrvanDevice.h"

#include "communication/Lumo2Port.h"
#include "divecomputer/CaughtException.h"
#include "divecomputer/ModelNames.h"
#include "divecomputer/ProgressManager.h"
#include "divecomputer/orvan/KestraDevice.h"
#include "divecomputer/orvan/MorvikDevice.h"
#include "divecomputer/orvan/OrvanChannel.h"
#include "divecomputer/orvan/SelboDevice.h"
#include "divecomputer/orvan/TrionaDevice.h"
#include "divecomputer/orvan/VarrinDevice.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/TSubscription.h"

#include <algorithm>

#include <sstream>
#include <stdexcept>

namespace Halvex {

// The memory callbacks have no parameter that names a driver, so they find the open one here. Null
// means that none is open.
std::atomic<OrvanDevice*> OrvanDevice::s_this{nullptr};

namespace {

using ModelDeviceMaker = std::unique_ptr<OrvanDeviceAbs> (*)(Communication::CachingCspProtocol&);

// Gives the constructors of different device classes one function signature, so that MODELS can
// hold them as plain pointers, and hands each device the same two memory callbacks.
template <class Device>
std::unique_ptr<OrvanDeviceAbs> make(Communication::CachingCspProtocol& protocolP)
{
    return std::make_unique<Device>(protocolP, &OrvanDevice::readCallback, &OrvanDevice::writeCallback);
}

struct Model
{
    std::uint32_t id;
    const char* name;
    ModelDeviceMaker maker;
};

// Searched from the front by the id in the first reply byte. Several ids may share a class and
// differ in name alone: 16, 17, 19 and 20 all make a VarrinDevice. m_modelName keeps the name
// pointer, so the names must outlive the driver.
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

// m_channel must stay declared before m_protocol: it is then filled before the protocol is built
// on it, and destroyed after it. With a channel made elsewhere, useOrvanChannelP just selects the
// query timeout and the wording of the trace.
OrvanDevice::OrvanDevice(std::unique_ptr<Communication::IChannel> channelP, unsigned portP,
                         bool useOrvanChannelP)
    : m_channel(std::move(channelP)), m_protocol(*m_channel, EEPROM_SIZE, PACKET_SIZE, true, false, RETRIES)
{
    m_protocol.setErrorCounter(&m_cspErrorCount);
    // A second driver leaves here without sending anything. It has no model device, so isOpen is
    // false, and s_this still points to the first one.
    if (!VERIFY(s_this.load() == nullptr)) {
        DebugTrace() << "Orvan and Varrin2 device SW not re-entrant\n";
        return;
    }
    const bool answered = queryModel(portP, useOrvanChannelP);
    // An answer with an id missing from MODELS gives UnknownModel, silence gives NoDevice.
    setError(m_modelDevice ? NoError : answered ? UnknownModel : NoDevice);
    // Set only once the model device exists, so the memory callbacks return false while that
    // device is being constructed. A driver that found no known model does not block the next one.
    if (m_modelDevice) {
        s_this = this;
    }
}

bool OrvanDevice::queryModel(unsigned portP, bool useOrvanChannelP)
{
    // A port without a computer must be given up quickly; later requests may take their time.
    m_protocol.setTimeout(useOrvanChannelP ? QUERY_TIMEOUT_ECHO : QUERY_TIMEOUT_LUMO2);
    std::uint8_t reply[4] = {};
    const bool answered = m_protocol.command(ModelQuery, nullptr, 0, reply, 4);
    // Restored before the result is looked at, so the longer timeout holds on every way out.
    m_protocol.setTimeout(REPLY_TIMEOUT);
    if (!answered) {
        DebugTrace() << "Can not find " << (useOrvanChannelP ? "Orvan" : "Varrin") << " device on COM"
                     << portP << "\n";
        return false;
    }
    // The other three reply bytes are not used here; getDeviceInfo asks again and hands them out.
    m_modelId = reply[0];
    for (const Model& model : MODELS) {
        if (model.id == m_modelId) {
            m_modelDevice = model.maker(m_protocol);
            m_modelName = model.name;
            return true;
        }
    }
    DebugTrace() << "Unknown device " << m_modelId << "found on COM" << portP << "\n";
    // Cleared after the trace has printed it, so getModelId returns 0 for an unknown model. The
    // return value stays true because a computer did answer.
    m_modelId = 0;
    return true;
}

OrvanDevice::~OrvanDevice()
{
    // Destroyed while s_this still points here, so the memory callbacks keep working until the
    // model device is gone.
    m_modelDevice.reset();
    OrvanDevice* self = this;
    // Clears the pointer only if it is this driver's own; a driver turned away by the constructor
    // must not unregister the open one. The exchange overwrites its first argument when it fails,
    // hence the local copy of this.
    s_this.compare_exchange_strong(self, nullptr);
    DebugTrace() << "Csp error count: " << m_cspErrorCount << "\n";
}

const char* OrvanDevice::getName()
{
    return m_modelDevice ? m_modelName : "No device";
}

// Attached to the log notifiers while one profile is read, in the order depth, temperature,
// pressure, gas, state, bookmark, alarm, device data, and detached the other way round.
class OrvanDevice::Listeners
{
public:
    explicit Listeners(OrvanDevice& deviceP) : m_device(deviceP) {}

private:
    template <class Event>
    using Listen = SwToolkit::TSubscription<OrvanDevice, const Event&>;

    // Must come before the subscriptions, whose initializers use it. Members are built in
    // declaration order and destroyed in reverse, so moving a subscription changes when it
    // attaches and detaches.
    OrvanDevice& m_device;
    Listen<DepthEvent> m_depth{DepthEvent::getPublisher(), m_device, &OrvanDevice::onDepth};
    Listen<TemperatureEvent> m_temperature{TemperatureEvent::getPublisher(), m_device,
                                           &OrvanDevice::onTemperature};
    Listen<PressureEvent> m_pressure{PressureEvent::getPublisher(), m_device, &OrvanDevice::onPressure};
    Listen<GasEvent> m_gas{GasEvent::getPublisher(), m_device, &OrvanDevice::onGas};
    Listen<StateEvent> m_state{StateEvent::getPublisher(), m_device, &OrvanDevice::onState};
    Listen<BookMarkEvent> m_bookMark{BookMarkEvent::getPublisher(), m_device, &OrvanDevice::onBookMark};
    Listen<AlarmEvent> m_alarm{AlarmEvent::getPublisher(), m_device, &OrvanDevice::onAlarm};
    Listen<DeviceDataEvent> m_deviceData{DeviceDataEvent::getPublisher(), m_device,
                                         &OrvanDevice::onDeviceData};
};

unsigned OrvanDevice::readProfiles()
{
    if (!m_modelDevice) {
        setError(NoDevice);
        return 0;
    }
    // A log found empty stores 0, not -1, and is therefore not read again.
    if (m_numProfiles == -1) {
        readLogHeaders();
    }
    ProgressManager::instance().begin();
    // A stopped read leaves no profiles and the next call free to read again.
    const unsigned count = m_numProfiles < 0 ? 0u : static_cast<unsigned>(m_numProfiles);
    ProgressManager::publish(count, true);
    return count;
}

void OrvanDevice::readLogHeaders()
{
    ProgressManager& progress = ProgressManager::instance();
    progress.begin();
    m_profiles.clear();
    try {
        m_modelDevice->initDiveLog();
        const unsigned n = m_modelDevice->getNumProfiles();
        // Cancelling is noticed between two profiles; the one being read is finished first.
        for (unsigned i = 0; i < n && !progress.isCancelled(); ++i) {
            const auto index = static_cast<std::uint16_t>(i);
            if (!m_modelDevice->openProfile(index)) {
                verifyFailed("m_pDev->diveLogOpenProfile((uint16)i)", __FILE__, __LINE__);
            } else {
                auto profile = std::make_shared<DiveProfile>(0.01, 1.0, 0.25);
                m_modelDevice->readProfileHeader(profile->header());
                // Keeps the device's own index. If entry 1 of three cannot be opened, the list
                // holds device entries 0 and 2, and getProfile(1) has to open entry 2.
                profile->header().m_profileIndex = index;
                m_profiles.add(std::move(profile));
            }
            ProgressManager::publish(static_cast<std::uint32_t>(m_profiles.size()), false);
        }
    } catch (...) {
        logCaughtException("Reading the dive log's headers");
        setError(CommunicationFailed);
    }
    if (progress.isCancelled()) {
        m_profiles.clear();
    } else {
        // Also reached after a caught failure: the headers gathered until then become the list,
        // and readProfiles does not start over. After cancelling, the count stays -1.
        m_numProfiles = static_cast<int>(m_profiles.size());
    }
    // Runs parallel to m_profiles, one flag per entry, so it has to be resized whenever the list
    // is rebuilt.
    m_profileRead.assign(m_profiles.size(), false);
}

bool OrvanDevice::getProfileDateTime(std::uint32_t (&outP)[6], unsigned profileP)
{
    return m_profiles.getDateTime(outP, profileP);
}

bool OrvanDevice::getProfileSummary(std::uint32_t (&outP)[7], unsigned profileP)
{
    return m_profiles.getSummary(outP, profileP);
}

DiveProfile* OrvanDevice::getProfile(unsigned profileP)
{
    // Entries come from readLogHeaders, which runs only with a model device, so a valid index also
    // means that m_modelDevice can be used below.
    if (!m_profiles.check(profileP)) {
        return nullptr;
    }
    DiveProfile& profile = m_profiles[profileP];
    if (!m_profileRead[profileP]) {
        try {
            // If readSamples throws, the assignment does not happen and the flag stays false, so
            // the next call tries again. The caller gets the profile in either case and learns of
            // a failed transfer from the error code.
            m_profileRead[profileP] = readSamples(profile);
        } catch (...) {
            logCaughtException("Reading the samples of profile " + std::to_string(profileP));
            setError(CommunicationFailed);
        }
        // Needed after success and failure alike: the event handlers take a null m_reading to mean
        // that no profile is being filled.
        m_reading = nullptr;
    }
    return &profile;
}

bool OrvanDevice::readSamples(DiveProfile& profileP)
{
    // A read that failed before may have left part of the dive: start again from nothing.
    profileP.clearData();
    // Opened by its index in the device's log, which differs from the list's once a profile was
    // left out of it.
    const auto deviceIndex = static_cast<std::uint16_t>(profileP.header().m_profileIndex);
    // Comes before the listeners are attached, so nothing published while the profile is opened
    // ends up in its lists.
    const bool retVal = m_modelDevice->readProfile(deviceIndex, profileP);
    if (!VERIFY(retVal)) {
        return false;
    }
    m_reading = &profileP;
    m_runningTime = 0;
    m_sampleInterval = profileP.header().m_sampleInterval;
    // Must be a named local: a temporary would detach again at the end of this statement. Its
    // destructor also detaches the listeners when a step throws.
    const Listeners listeners(*this);
    // The body is empty because each step delivers its data through the on... handlers; the loop
    // ends when a step returns false.
    while (m_modelDevice->readLogStep()) {
    }
    return true;
}

void OrvanDevice::onDepth(const DepthEvent& eventP)
{
    if (!m_reading) {
        return;
    }
    // Taken before the sample is added, so the first depth lies at 0 and, with an interval of 20,
    // the third at 2 * 20 = 40. Events that follow count from this time until the next depth
    // arrives.
    m_runningTime = static_cast<std::uint32_t>(m_reading->depth().count()) * m_sampleInterval;
    m_reading->depth().add(static_cast<std::int32_t>(eventP.getValue().m_value));
}

void OrvanDevice::onTemperature(const TemperatureEvent& eventP)
{
    // A profile without temperature data keeps an empty list even if such an event arrives;
    // onPressure does the same for pressure.
    if (m_reading && m_reading->temperature().isPresent()) {
        m_reading->temperature().add(eventP.getValue().m_value);
    }
}

void OrvanDevice::onPressure(const PressureEvent& eventP)
{
    if (m_reading && m_reading->pressure().isPresent()) {
        m_reading->pressure().add(static_cast<std::int32_t>(eventP.getValue().m_value));
    }
}

// The record is taken by value, so adding the running time leaves the event's own record unchanged
// for other listeners. An offset of 5 after the depth sample at 40 is stored as 45.
template <class Record>
void OrvanDevice::addTimed(TRecordList<Record>& (DiveProfile::*listP)(), Record recordP)
{
    if (m_reading) {
        recordP.m_timeOffset += m_runningTime;
        (m_reading->*listP)().add(recordP);
    }
}

void OrvanDevice::onGas(const GasEvent& eventP)
{
    addTimed(&DiveProfile::gases, eventP.getValue());
}

void OrvanDevice::onState(const StateEvent& eventP)
{
    addTimed(&DiveProfile::states, eventP.getValue());
}

void OrvanDevice::onBookMark(const BookMarkEvent& eventP)
{
    addTimed(&DiveProfile::bookMarks, eventP.getValue());
}

void OrvanDevice::onAlarm(const AlarmEvent& eventP)
{
    if (!m_reading) {
        return;
    }
    const DiveProfile::AlarmRecord& record = eventP.getValue();
    // The low seven bits are the alarm index and the eighth goes into the record as a flag. On a
    // Varrin, id 140 gives index 12, which maps to alarm 28 with the flag false; id 12 gives the
    // same alarm with true.
    const int index = static_cast<int>(record.m_id & 127);
    const int alarmId = m_modelDevice->mapAlarmId(index);
    if (!VERIFY(alarmId >= 0)) {
        DebugTrace() << "alarm id: " << index << "\n";
        return;
    }
    m_reading->alarms().add(DiveProfile::AlarmRecord(static_cast<std::uint32_t>(alarmId),
                                                     record.m_timeOffset + m_runningTime, record.m_id < 128));
}

void OrvanDevice::onDeviceData(const DeviceDataEvent& eventP)
{
    addTimed(&DiveProfile::deviceData, eventP.getValue());
}

bool OrvanDevice::getDeviceInfo(DeviceInfo& infoP)
{
    std::uint8_t reply[4] = {};
    std::uint8_t serial[4] = {};
    // Goes straight to the protocol, so it needs no model device. The serial number is not read if
    // the query fails, and infoP is filled only when both succeed.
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
    // Low byte first: 78 56 34 12 becomes 0x12345678. The casts keep a high byte of 0x80 or more
    // from being shifted into the sign bit of an int.
    infoP.m_serialNumber = std::uint32_t(serial[0]) | (std::uint32_t(serial[1]) << 8) |
                           (std::uint32_t(serial[2]) << 16) | (std::uint32_t(serial[3]) << 24);
    return true;
}

bool OrvanDevice::getPersonalInfo(PersonalInfo& infoP)
{
    auto* text = reinterpret_cast<std::uint8_t*>(infoP.m_text);
    const bool retVal = m_protocol.readFrom(text, PERSONAL_INFO_AT, PersonalInfo::SIZE);
    if (!VERIFY(retVal)) {
        // A failed read may have filled part of the buffer, so the text is made empty.
        infoP.m_text[0] = 0;
        setError(CommunicationFailed);
        return false;
    }
    // The device's bytes need not contain a terminator, so the last one is given up for it.
    infoP.m_text[PersonalInfo::SIZE - 1] = 0;
    return true;
}

bool OrvanDevice::setPersonalInfo(const PersonalInfo& infoP)
{
    // Writes the full block of SIZE bytes, including whatever follows the terminator.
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
    // Without this, an error left by an earlier operation would be copied to the driver after a
    // successful one.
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

bool OrvanDevice::getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES])
{
    return forward([&](OrvanDeviceAbs& d) { return d.getMixtures(mixturesP); });
}

bool OrvanDevice::setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES])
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
    // The computer has changed its memory by itself, so bytes cached before the reset may no
    // longer match it.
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
    // The sum is formed in 64 bits because it could wrap in 32: address 100 with size 0xFFFFFFFF
    // would come out as 99 and pass. Address 32767 with size 1 is the last byte allowed; address
    // 32768 is refused even with size 0.
    if (!VERIFY(addressP < EEPROM_SIZE && std::uint64_t(addressP) + sizeP <= EEPROM_SIZE)) {
        DebugTrace() << "Invalid range: [" << addressP << ", " << std::uint64_t(addressP) + sizeP << "]\n";
        setError(InvalidArgument);
        return false;
    }
    return true;
}

// Reports failure by return value and error code, unlike logRead, which throws. InvalidArgument
// means that nothing was sent.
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
    // Leaves the reader at once, so it does not go on decoding a buffer that was not filled. Code
    // between the callback and the catching method must cope with being unwound.
    throw std::runtime_error(messageP);
}

bool OrvanDevice::logRead(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP)
{
    if (!VERIFY(m_protocol.readFrom(bufferP, offsetP, sizeP))) {
        std::ostringstream message;
        // Without the cast the one-byte size would be printed as a character.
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

// bufferP is not const because reading and writing share one callback type; logWrite takes it as
// const.
bool OrvanDevice::writeCallback(std::uint16_t offsetP, std::uint8_t* bufferP, std::uint8_t sizeP)
{
    OrvanDevice* device = s_this.load();
    return device && device->logWrite(offsetP, bufferP, sizeP);
}

} // namespace Halvex
