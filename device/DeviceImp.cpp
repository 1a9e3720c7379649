#include "device/DeviceImp.h"

#include "communication/StopSignal.h"
#include "device/DeviceRecords.h"
#include "divecomputer/ModelNames.h"
#include "os/FunctorMgr.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Halvex::Diving {

namespace {

using SwToolkit::Functor;

// A request the computer did not answer is a failure of the link, not of the program: logged by the
// step that failed ("Reading the depth alarm from the dive computer failed") and the device call, in
// the words the error logs have always used for it (odd blanks and all), so whoever searches logs of
// older and newer versions alike finds it; the job then takes its failure path.
bool step(bool doneP, const char* verbP, const char* whatP, const char* restP, const char* callP)
{
    if (!doneP) {
        DebugTrace() << verbP << " " << whatP << " " << restP << " failed: " << callP << "\n";
    }
    return doneP;
}

bool reading(bool doneP, const char* whatP, const char* callP)
{
    return step(doneP, "Reading", whatP, "from the dive computer", callP);
}

bool writing(bool doneP, const char* whatP, const char* callP)
{
    return step(doneP, "Writing", whatP, "to the dive computer", callP);
}

bool readingBack(bool doneP, const char* whatP, const char* callP)
{
    return step(doneP, "Reading", whatP, "back from the dive computer", callP);
}

bool isTrimixComputer(IDeviceConnection& deviceP)
{
    const char* name = deviceP.getName();
    return deviceP.isOpen() && name != nullptr && std::strcmp(name, ModelNames::TRIONA) == 0;
}

// Whether a computer answered that is not the trimix computer: one of another model, or of a model the
// device layer does not know. The log says which.
bool isOtherModel(IDeviceConnection& deviceP)
{
    if (deviceP.isOpen()) {
        const char* name = deviceP.getName();
        DebugTrace() << "A dive computer of another model answered: " << (name != nullptr ? name : "")
                     << "\n";
        return true;
    }
    if (deviceP.isUnknownModel()) {
        DebugTrace() << "A dive computer of a model the planner does not know answered\n";
        return true;
    }
    return false;
}

} // namespace

DeviceImp::DeviceImp(ConnectionFactory factoryP, std::uint32_t searchPeriodMsP)
    : m_factory(std::move(factoryP)), m_timer(&m_timerCallback, searchPeriodMsP)
{}

DeviceImp::~DeviceImp()
{
    m_stopping.set();
    VERIFY(m_timer.join());
    VERIFY(m_thread.join());
}

void DeviceImp::start()
{
    VERIFY(m_thread.start());
    VERIFY(m_timer.start());
}

bool DeviceImp::getSettings(DiveSettings& settingsP)
{
    settingsP = m_settings;
    return true;
}

bool DeviceImp::setSettings(const DiveSettings& settingsP)
{
    m_settings = settingsP;
    // Written as !(a >= b) so that a depth that is not a number is raised too.
    if (!(m_settings.depthAlarm >= DiveSettings::DEPTH_ALARM_MIN)) {
        m_settings.depthAlarm = DiveSettings::DEPTH_ALARM_MIN;
    } else if (m_settings.depthAlarm > DiveSettings::DEPTH_ALARM_MAX) {
        m_settings.depthAlarm = DiveSettings::DEPTH_ALARM_MAX;
    }
    VERIFY(SEND_FUNCTOR(m_thread, Functor(*this, &DeviceImp::storeSettings, m_settings)));
    return true;
}

void DeviceImp::onTimer()
{
    VERIFY(SEND_FUNCTOR(m_thread, Functor(*this, &DeviceImp::searchDevice)));
}

bool DeviceImp::stopping()
{
    return m_stopping.wait(0) || m_thread.isStopRequested();
}

void DeviceImp::post(int statusP, bool connectedP, int failureP)
{
    Os::FunctorMgr::instance().postAndDelete(
        new StatusFunctor(*this, &DeviceImp::setStatus, StatusChange{statusP, connectedP, failureP}));
}

// Once a computer was read, searches return at once until a store fails: an unplugged computer is
// noticed only then.
void DeviceImp::searchDevice()
{
    if (m_connectedMirror.load() || stopping()) {
        return;
    }
    const Suspender suspender(m_timer);
    // Probing a port without a computer takes seconds; a shutdown need not wait for it.
    const Communication::StopSignal::Scope stoppable(m_stopping);
    post(Searching, false);

    DeviceRecords read;
    auto& [mixtures, depthAlarm, timeAlarm, tissueSettings] = read;
    const std::unique_ptr<IDeviceConnection> connection = m_factory();
    IDeviceConnection& device = *connection;
    if (stopping()) {
        return;
    }
    if (!isTrimixComputer(device)) {
        post(NoDevice, false);
        return;
    }
    post(Reading, false);

    const auto readOn = [this](bool readP) { return readP && !stopping(); };
    const bool allRead =
        readOn(reading(device.getMixtures(mixtures), "the gas mixtures", "device.getMixtures(mixtures)")) &&
        readOn(reading(device.getTissueCalcSetting(tissueSettings), "the tissue setting",
                       "device.getTissueCalcSetting(tissueSettings)")) &&
        readOn(reading(device.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, depthAlarm), "the depth alarm",
                       "device.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, depthAlarm)")) &&
        readOn(reading(device.getAlarmData(DiveProfile::AlarmRecord::DiveTime, timeAlarm),
                       "the dive time alarm",
                       "device.getAlarmData(DiveProfile::AlarmRecord::DiveTime ,timeAlarm)"));
    if (stopping()) {
        return;
    }
    if (!allRead) {
        post(TransferFailed, false, ReadFailed);
        return;
    }
    read.makeAcceptable();
    Os::FunctorMgr::instance().postAndDelete(
        Os::heapCopy(Functor(*this, &DeviceImp::updateSettings, read.toSettings())));
}

void DeviceImp::storeSettings(DiveSettings settingsP)
{
    post(Writing, true);
    const DeviceRecords written = DeviceRecords::fromSettings(settingsP);
    const auto& [mixtures, depthAlarm, timeAlarm, tissueSettings] = written;
    if (!written.isAccepted()) {
        DebugTrace() << "Settings refused before writing - depth alarm: " << depthAlarm.m_value
                     << " cm, time alarm: " << timeAlarm.m_value
                     << " min, personal: " << tissueSettings.m_personal
                     << ", altitude: " << tissueSettings.m_altitude << "\n";
        post(TransferFailed, false, Refused);
        return;
    }
    DeviceRecords verify;
    auto& [verifyMixture, verifyDepthAlarm, verifyTimeAlarm, verifyTissueSettings] = verify;

    const std::unique_ptr<IDeviceConnection> connection = m_factory();
    IDeviceConnection& device = *connection;
    if (!isTrimixComputer(device)) {
        post(TransferFailed, false, isOtherModel(device) ? OtherModel : NotFound);
        return;
    }
    const bool allWritten =
        writing(device.setTissueCalcSetting(tissueSettings), "the tissue setting",
                "device.setTissueCalcSetting(tissueSettings)") &&
        writing(device.setMixtures(mixtures), "the gas mixtures", "device.setMixtures(mixtures)") &&
        writing(device.setAlarmData(DiveProfile::AlarmRecord::MaxDepth, depthAlarm), "the depth alarm",
                "device.setAlarmData(DiveProfile::AlarmRecord::MaxDepth, depthAlarm)") &&
        writing(device.setAlarmData(DiveProfile::AlarmRecord::DiveTime, timeAlarm), "the dive time alarm",
                "device.setAlarmData(DiveProfile::AlarmRecord::DiveTime,timeAlarm)");
    if (!allWritten) {
        post(TransferFailed, false, WriteFailed);
        return;
    }
    post(Verifying, true);

    const bool allRead =
        readingBack(device.getMixtures(verifyMixture), "the gas mixtures",
                    "device.getMixtures(verifyMixture)") &&
        readingBack(device.getTissueCalcSetting(verifyTissueSettings), "the tissue setting",
                    "device.getTissueCalcSetting(verifyTissueSettings)") &&
        readingBack(device.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, verifyDepthAlarm),
                    "the depth alarm",
                    "device.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, verifyDepthAlarm)") &&
        readingBack(device.getAlarmData(DiveProfile::AlarmRecord::DiveTime, verifyTimeAlarm),
                    "the dive time alarm",
                    "device.getAlarmData(DiveProfile::AlarmRecord::DiveTime ,verifyTimeAlarm)");
    if (!allRead) {
        post(TransferFailed, false, VerifyFailed);
        return;
    }
    if (!written.sameSettings(verify)) {
        trace("The dive computer holds other settings than were written\n");
        post(TransferFailed, false, Differed);
        return;
    }
    post(TransferOk, true);
}

void DeviceImp::updateSettings(DiveSettings settingsP)
{
    m_settings = settingsP;
    setStatus(StatusChange{Ready, true, NoFailure});
}

// Observers of the status see the new status while the connected model still holds the old flag.
void DeviceImp::setStatus(StatusChange changeP)
{
    m_failure.setValue(changeP.failure);
    m_status.setValue(changeP.status);
    m_connected.setValue(changeP.connected);
    m_connectedMirror.store(changeP.connected);
}

} // namespace Halvex::Diving
