#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Halvex {

// Where the newer family keeps its dive log and persistent objects in device memory. 16-bit values
// are little-endian.
namespace DiveLogLayout {

inline constexpr std::uint16_t FREE_DIVE_HISTORY_AT = 150; // Selbo only
inline constexpr std::uint16_t HISTORY_AT = 390;
inline constexpr std::uint16_t LOG_HEADER_AT = 400; // newest, count, head, tail
inline constexpr std::uint16_t LOG_SUM_AT = 408;
inline constexpr std::uint16_t RING_START = 410;
inline constexpr std::uint16_t RING_END = 32766; // one past the last byte of the ring
inline constexpr unsigned RING_SIZE = RING_END - RING_START;

} // namespace DiveLogLayout

// Little-endian values of the device's memory.
inline std::uint16_t littleEndian16(const std::uint8_t* bytesP)
{
    return static_cast<std::uint16_t>(bytesP[0] | (bytesP[1] << 8));
}

inline std::uint32_t littleEndian32(const std::uint8_t* bytesP)
{
    return std::uint32_t(bytesP[0]) | (std::uint32_t(bytesP[1]) << 8) | (std::uint32_t(bytesP[2]) << 16) |
           (std::uint32_t(bytesP[3]) << 24);
}

// What sets one model's dive log apart from the others'.
struct DiveLogConfig
{
    enum class VersionReport
    {
        None,    // a profile of another version fails to open silently
        Plain,   // logged with both tags
        Prefixed // logged with both tags and their names
    };

    const char* name;
    std::uint32_t profileVersion; // the version tag of the header block
    unsigned headerBytes;         // between the version tag and the parameter count
    std::uint8_t blockIds;        // the number of block kinds
    VersionReport versionReport;
    // The profile search starts at the entry found last and walks both ways.
    bool rememberedSearch;
    // Events are decoded only once the profiles were counted; before, their payloads are skipped.
    bool eventsGatedByCount;
    // The sample intervals come from the header blocks' descriptors and stay for later profiles.
    bool intervalsFromHeader;
    // Keeps two saved browse states; a failed persistent object is replaced by its default.
    bool familyB;
};

// A persistent object: size data bytes at a fixed address, followed by their XOR.
struct PersObj
{
    std::uint16_t address;
    std::uint8_t size;
    const std::uint8_t* defaultData; // family B's replacement of a broken object; null: zeros
};

// The reader of a newer-family dive log: a ring buffer of variable-length entries, one per dive,
// each a sequence of typed blocks (a header, samples, states, alarms, bookmarks, gases, device data).
// It walks the ring through the two memory callbacks and hands every sample and event to the
// parameter notifiers. One instance per model holds that model's browse state for the whole run;
// one profile is open at a time, and the reader never writes the device's memory.
//
// Every read stays inside the ring and, once a profile is open, inside its entry: a header whose
// sum or positions are wrong reads as an empty log, a link out of the ring ends the search, and a
// block running past its entry ends the profile.
class DiveLogReader
{
public:
    using MemoryCallback = std::function<bool(std::uint16_t, std::uint8_t*, std::uint8_t)>;

    enum BlockId : std::uint8_t
    {
        HeaderBlock = 0,
        SampleBlock = 1,
        StateBlock = 2,
        AlarmBlock = 3,
        BookMarkBlock = 4,
        GasBlock = 5,
        GasHeliumBlock = 6, // Triona
        DeviceDataBlock = 7 // Triona
    };

    static constexpr unsigned MAX_PARAMS = 10;
    static constexpr unsigned DIVELOGPARAM_DIVISORS = 8;
    static constexpr unsigned DIVISORS[DIVELOGPARAM_DIVISORS] = {1, 2, 4, 5, 10, 50, 100, 1000};
    static constexpr unsigned PARAMETERS = 3; // depth, pressure, temperature

    explicit DiveLogReader(const DiveLogConfig& configP);
    DiveLogReader(const DiveLogReader&) = delete;
    DiveLogReader& operator=(const DiveLogReader&) = delete;

    const DiveLogConfig& config() const { return m_config; }

    // A device installs its memory access; a callback not installed makes every read fail. A new
    // device brings a new log, so the search starts afresh.
    void installCallbacks(MemoryCallback readP, MemoryCallback writeP);
    // Back to the state of a freshly loaded program (callbacks kept).
    void reset();

    // Reads the log header; one whose sum does not match reads as an empty log.
    void diveLogInit();
    std::uint16_t diveLogNumberOfProfiles();
    // Opens profile n (0 = oldest) and reads its header block.
    bool diveLogOpenProfile(std::uint16_t profileP);
    // Reads and notifies one sample or one other block of the open profile; false at its end.
    bool diveLogReadNext();
    // Bytes of the open entry from its start (the header block's id), apart from the cursor.
    bool diveLogReadProfileData(std::uint16_t offsetP, std::uint8_t* destP, std::uint8_t sizeP);
    bool diveLogOkToRead() const { return !m_busy; }

    // Reads the object's sizeP bytes and checks their XOR; family B replaces a broken object.
    bool persObjLoad(void* destP, const PersObj* objectP, std::size_t sizeP);
    bool persObjLoad(void* destP, const PersObj* objectP)
    {
        return persObjLoad(destP, objectP, objectP ? objectP->size : 0);
    }

    // Family B: saves the browse state into the active slot and continues with slot k.
    bool switchBrowseState(unsigned slotP);
    // The interval of a sampled parameter by its code ('d', 'h', 't'); 0 for an unknown code.
    std::uint8_t parameterInterval(char codeP) const;

private:
    struct LogHeader
    {
        std::uint16_t newest = DiveLogLayout::RING_START;
        std::uint16_t count = 0;
        std::uint16_t head = DiveLogLayout::RING_START;
        std::uint16_t tail = DiveLogLayout::RING_START;
    };

    // The open profile and the cursor in it.
    struct BrowseState
    {
        bool open = false;
        std::uint16_t start = 0;  // ring position of the entry's first data byte
        std::uint16_t end = 0;    // one past its last
        unsigned length = 0;      // data bytes of the entry
        unsigned offset = 0;      // of the cursor from the start
        std::uint8_t blockId = 0; // of the block read last
        bool inSamples = false;
        std::uint16_t sampleCount = 0;
        std::uint16_t nextSample = 0;
        std::uint32_t sampleNumber = 0; // running number of the next sample
    };

    struct Parameter
    {
        char code;
        std::uint8_t size;
        std::uint16_t noValue;
        std::uint8_t interval;
        std::uint16_t value;
    };

    static std::uint16_t advance(std::uint16_t positionP, long stepsP);
    static bool inRing(std::uint16_t positionP);
    unsigned freeSpace() const;

    void emptyLog();
    // Bytes from the oldest entry's link to a ring position.
    unsigned fromTail(std::uint16_t positionP) const;
    bool readByte(std::uint16_t addressP, std::uint8_t& byteP);
    // Bytes at a ring position, wrapping at the ring's end; the position moves past what was read.
    bool readRing(std::uint16_t& positionP, std::uint8_t* destP, unsigned sizeP);
    // Bytes at the cursor, never past the open entry; a read that would leave it exhausts the entry.
    bool readEntry(std::uint8_t* destP, unsigned sizeP);
    bool skipEntry(unsigned sizeP);
    bool readLink(std::uint16_t& positionP, std::uint16_t& prevP, std::uint16_t& nextP);
    bool findProfile(std::uint16_t profileP, std::uint16_t& startP, std::uint16_t& endP);
    bool findFromOldest(std::uint16_t profileP, std::uint16_t& startP, std::uint16_t& endP);
    bool findRemembered(std::uint16_t profileP, std::uint16_t& startP, std::uint16_t& endP);
    bool versionMatches() const;

    bool readBlockId(std::uint8_t& idP);
    bool dispatch(std::uint8_t idP);
    void readHeaderBlock();
    void enterSampleBlock();
    void readSample();
    // The payload of an event, or nothing when events are not decoded yet.
    bool readEvent(std::uint8_t* destP, unsigned sizeP);
    bool readDeviceData();

    const DiveLogConfig& m_config;
    MemoryCallback m_read;
    MemoryCallback m_write;
    bool m_busy = false;

    LogHeader m_header;
    std::uint16_t m_headerSum = 0;
    BrowseState m_browse;
    std::uint8_t m_mask = 0xFF;
    std::uint32_t m_versionTag = 0;
    bool m_headerRead = false; // the open profile's header block was there whole
    Parameter m_parameters[PARAMETERS];

    // Family B
    BrowseState m_readHeadBups[2];
    unsigned m_activeSlot = 0;
    bool m_profilesCounted = false;

    // Remembered search
    bool m_remembered = false;
    std::uint16_t m_rememberedIndex = 0;
    std::uint16_t m_rememberedPosition = 0;
};

// One reader per model, each with the model's version tag.
namespace Kestra {
inline constexpr std::uint32_t ENCODE_PROFILEVERSION = 0x16629061;
DiveLogReader& diveLog();
} // namespace Kestra

namespace Morvik {
inline constexpr std::uint32_t ENCODE_PROFILEVERSION = 0x16629061;
DiveLogReader& diveLog();
} // namespace Morvik

namespace Selbo {
inline constexpr std::uint32_t ENCODE_PROFILEVERSION = 0x1662A061;
DiveLogReader& diveLog();
} // namespace Selbo

namespace Triona {
inline constexpr std::uint32_t ENCODE_PROFILEVERSION = 0x18919062;
DiveLogReader& diveLog();
} // namespace Triona

namespace Varrin {
inline constexpr std::uint32_t ENCODE_PROFILEVERSION = 0x16629061;
DiveLogReader& diveLog();
} // namespace Varrin

// The persistent objects the model devices load.
namespace DiveLogObjects {
inline constexpr PersObj persDiveHistory{DiveLogLayout::HISTORY_AT, 6, nullptr};
inline constexpr PersObj persFreeDiveHistory{DiveLogLayout::FREE_DIVE_HISTORY_AT, 16, nullptr};
} // namespace DiveLogObjects

} // namespace Halvex
