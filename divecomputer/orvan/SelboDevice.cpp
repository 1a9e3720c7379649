/*
 * Reads the two history objects of a computer that also logs free dives and sends it mode
 * commands. getHistory joins the dive history with part of the free-dive object, while
 * getFreeDiveHistory decodes all of that object's values. Both leave the caller's record untouched
 * when a load fails. A mode command that succeeds also empties the protocol's cache, so later
 * reads do not return bytes cached under the former mode.
 */
#include "divecomputer/orvan/SelboDevice.h"

#include "toolkit/ErrorLog.h"

namespace Halvex {

namespace {

const char* const LOAD_HISTORY =
    "Selbo::persObjLoad(&history, &Selbo::persDiveHistory, sizeof(Selbo::DiveHistory)) != 0";
const char* const LOAD_FREE_HISTORY =
    "Selbo::persObjLoad(&freeHistory, &Selbo::persFreeDiveHistory, sizeof(Selbo::FreeDiveHistory)) != 0";

// The free-dive object: the deepest dive and the longest, each as depth and time, then two values
// kept as they are.
struct FreeDive
{
    // Sixteen bytes without gaps: the first depth at 0 and its time at 2 to 4, the second pair at
    // 5 to 9, then a four-byte and a two-byte value. Decoding byte by byte matters because the
    // second depth starts at an odd offset.
    std::uint8_t bytes[16] = {};

    double firstDepth() const { return littleEndian16(bytes) * 0.01; }
    // Hours, minutes and seconds: 1, 2, 3 gives 3723.
    std::uint32_t firstTime() const { return bytes[2] * 3600u + bytes[3] * 60u + bytes[4]; }
    double secondDepth() const { return littleEndian16(bytes + 5) * 0.01; }
    std::uint32_t secondTime() const { return bytes[7] * 3600u + bytes[8] * 60u + bytes[9]; }
    std::uint32_t word() const { return littleEndian32(bytes + 10); }
    std::uint32_t shortValue() const { return littleEndian16(bytes + 14); }
};

} // namespace

SelboDevice::SelboDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader::MemoryCallback readP,
                         DiveLogReader::MemoryCallback writeP)
    : KestraDevice(protocolP, Selbo::diveLog(), std::move(readP), std::move(writeP),
                   {60, false, false, true, 20})
{}

bool SelboDevice::getHistory(History& historyP)
{
    std::uint8_t history[6] = {};
    FreeDive freeHistory;
    const bool retVal =
        log().persObjLoad(history, &DiveLogObjects::persDiveHistory, sizeof history) &&
        log().persObjLoad(freeHistory.bytes, &DiveLogObjects::persFreeDiveHistory, sizeof freeHistory.bytes);
    if (!checked(retVal, std::string(LOAD_HISTORY) + " && " + LOAD_FREE_HISTORY)) {
        setError(CommunicationFailed);
        return false;
    }
    // This comes first because it resets the whole record and would wipe the free-dive fields set
    // below.
    fillDiveHistory(history, historyP);
    historyP.freeDiveMaxDepth = freeHistory.firstDepth();
    historyP.freeDiveWord = freeHistory.word();
    historyP.freeDiveShort = freeHistory.shortValue();
    return true;
}

bool SelboDevice::getFreeDiveHistory(FreeDiveHistory& historyP)
{
    FreeDive freeHistory;
    if (!checked(log().persObjLoad(freeHistory.bytes, &DiveLogObjects::persFreeDiveHistory,
                                   sizeof freeHistory.bytes),
                 LOAD_FREE_HISTORY)) {
        setError(CommunicationFailed);
        return false;
    }
    historyP.firstDepth = freeHistory.firstDepth();
    historyP.firstTime = freeHistory.firstTime();
    historyP.secondDepth = freeHistory.secondDepth();
    historyP.secondTime = freeHistory.secondTime();
    historyP.freeDiveWord = freeHistory.word();
    historyP.freeDiveShort = freeHistory.shortValue();
    return true;
}

bool SelboDevice::sendModeCommand(std::uint8_t modeP)
{
    // The mode travels in the first byte and the rest stay zero. Success depends on the command's
    // result alone; the four reply bytes are not examined.
    const std::uint8_t payload[4] = {modeP, 0, 0, 0};
    std::uint8_t reply[4] = {};
    const bool retVal = protocol().command(MODE_COMMAND, payload, 4, reply, 4);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    // The computer's memory may look different in the new mode.
    protocol().clearCache();
    return true;
}

} // namespace Halvex
