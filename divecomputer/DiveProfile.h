#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex {

// One sampled series of a logged dive: raw samples in recording order and how to read them.
class DiveParameter
{
public:
    explicit DiveParameter(double scaleP);
    ~DiveParameter();
    DiveParameter(const DiveParameter&) = delete;
    DiveParameter& operator=(const DiveParameter&) = delete;

    void setScale(double scaleP);
    // Multiplier from a raw sample to the physical value (depth in metres).
    double getScale() const;
    std::size_t count() const;
    void add(std::int32_t rawP);
    std::int32_t at(std::size_t indexP) const;
    const std::vector<std::int32_t>& samples() const;
    void setPresent();
    bool isPresent() const;
    void setInterval(std::uint32_t secondsP);
    std::uint32_t getInterval() const;
    // No samples, not present, interval 1; the scale stays.
    void clear();

private:
    struct DiveParameterImp;
    std::unique_ptr<DiveParameterImp> m_imp;
};

// The records of one kind that a logged dive holds, in arrival order.
template <class Record>
class TRecordList
{
public:
    void add(const Record& recordP) { m_records.push_back(recordP); }
    void clear() { m_records.clear(); }
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    const Record& operator[](std::size_t indexP) const { return m_records[indexP]; }
    typename std::vector<Record>::const_iterator begin() const { return m_records.begin(); }
    typename std::vector<Record>::const_iterator end() const { return m_records.end(); }

private:
    std::vector<Record> m_records;
};

// One logged dive read from a dive computer: a fixed header of summary values, three sampled series
// and five lists of timed events. Every record is packed, so that its bytes are the same whatever the
// compiler; a record's timeOffset is seconds from the dive start once it sits in a profile.
class DiveProfile
{
public:
    // The gas slots of the dive computer's own records.
    static constexpr std::size_t MIXTURES = 8;

#pragma pack(push, 1)
    // A gas as a dive computer keeps it; exchanged in arrays of eight, mixture 1 first.
    struct Mixture
    {
        std::uint8_t m_state = 0; // 0 off, 1 primary, 2 secondary
        std::uint32_t m_oxygen = 0;
        std::uint32_t m_helium = 0;
        std::uint32_t m_ppO2 = 0; // limit in 0.1 bar
        std::uint32_t m_mod = 0;  // maximum operating depth as the device keeps it

        bool operator==(const Mixture&) const = default;
    };

    // 111 words with the eight mixtures among them. Words named by number are copied from the device
    // as they stand; which reader fills which is in the model devices.
    struct Header
    {
        std::uint32_t m_word0 = 0;
        std::uint32_t m_word1 = 0;
        std::uint32_t m_word2 = 0;
        std::uint32_t m_duration = 0; // seconds
        std::uint32_t m_word4 = 0;
        std::uint32_t m_word5 = 0;
        std::uint32_t m_dateTime[6] = {}; // year, month, day, hour, minute, second of the start
        std::uint32_t m_sampleInterval = 0;
        std::uint32_t m_word13 = 0;
        std::uint32_t m_word14 = 0;
        std::uint32_t m_clockDuration = 0; // seconds
        std::uint32_t m_word16 = 0;
        std::uint32_t m_word17 = 0;
        std::uint32_t m_word18 = 0;
        std::uint32_t m_word19 = 0;
        std::uint32_t m_word20 = 0;
        Mixture m_mixtures[MIXTURES] = {};
        std::uint32_t m_word55 = 0;
        std::uint32_t m_word56 = 0;
        std::uint32_t m_word57 = 0;
        std::uint32_t m_tissueA[9] = {};
        std::uint32_t m_tissueB[9] = {};
        std::uint32_t m_word76to93[18] = {};
        std::uint32_t m_word94 = 0;
        std::uint32_t m_word95 = 0;
        std::uint32_t m_word96 = 0;
        std::uint32_t m_word97 = 0;
        std::uint32_t m_word98 = 0;
        std::uint32_t m_word99 = 0;
        std::uint32_t m_word100 = 0;
        std::uint32_t m_word101 = 0;
        std::uint32_t m_word102 = 0;
        std::uint32_t m_word103 = 0;
        std::uint32_t m_word104 = 0;
        std::uint32_t m_alarmBits = 0;    // program alarm ids active at the start, bit n = id n
        std::uint32_t m_profileIndex = 0; // in the device log, 0 = oldest
        std::uint32_t m_nrOfParameters = 0;
        std::uint32_t m_parameterMask = 0;
        std::uint32_t m_deviceAlarmBits = 0; // the raw device alarm bytes at the start
        std::uint32_t m_initialState = 0;
    };

    struct StateRecord
    {
        std::uint32_t m_state = 0;
        std::uint32_t m_timeOffset = 0;
    };

    struct GasRecord
    {
        std::uint32_t m_oxygen = 0;
        std::uint32_t m_timeOffset = 0;
        std::uint32_t m_helium = 0;
        std::uint32_t m_mixture = 0;
    };

    struct AlarmRecord
    {
        enum Id : std::uint32_t
        {
            DiveTime = 8,
            MaxDepth = 9
        };

        AlarmRecord() = default;
        // An alarm that ended carries bit 7 in its id.
        AlarmRecord(std::uint32_t idP, std::uint32_t timeOffsetP, bool activeP)
            : m_id(activeP ? idP : (idP | 0x80)), m_timeOffset(timeOffsetP)
        {}

        std::uint32_t m_id = 0;
        std::uint32_t m_timeOffset = 0;
    };

    struct BookMarkRecord
    {
        BookMarkRecord() = default;
        // The device stores headings in half degrees; anything above a full turn means none.
        BookMarkRecord(std::uint32_t idP, std::uint32_t rawHeadingP, std::uint32_t timeOffsetP)
            : m_id(idP), m_heading(rawHeadingP <= 720 ? rawHeadingP * 0.5 : -1.0), m_timeOffset(timeOffsetP)
        {}

        std::uint32_t m_id = 0;
        double m_heading = -1.0; // degrees, -1 when none
        std::uint32_t m_timeOffset = 0;
    };

    struct DeviceData
    {
        static constexpr std::uint32_t MAX_DATA = 255;

        std::uint32_t m_id = 0;
        std::uint32_t m_size = 0;
        std::uint8_t m_bytes[MAX_DATA] = {};
        std::uint32_t m_timeOffset = 0;
    };
#pragma pack(pop)

    using StateRecordList = TRecordList<StateRecord>;
    using GasRecordList = TRecordList<GasRecord>;
    using AlarmRecordList = TRecordList<AlarmRecord>;
    using BookMarkList = TRecordList<BookMarkRecord>;
    using DeviceDataList = TRecordList<DeviceData>;

    // The multipliers from raw samples to metres, degrees and pressure.
    DiveProfile(double depthScaleP, double temperatureScaleP, double pressureScaleP);
    DiveProfile(const DiveProfile&) = delete;
    DiveProfile& operator=(const DiveProfile&) = delete;

    // Empties the three series and the five lists; the header stays.
    void clearData();

    Header& header()
    {
        return m_header;
    }
    const Header& header() const
    {
        return m_header;
    }
    DiveParameter& depth()
    {
        return m_depth;
    }
    const DiveParameter& depth() const
    {
        return m_depth;
    }
    DiveParameter& temperature()
    {
        return m_temperature;
    }
    const DiveParameter& temperature() const
    {
        return m_temperature;
    }
    DiveParameter& pressure()
    {
        return m_pressure;
    }
    const DiveParameter& pressure() const
    {
        return m_pressure;
    }
    StateRecordList& states()
    {
        return m_states;
    }
    const StateRecordList& states() const
    {
        return m_states;
    }
    GasRecordList& gases()
    {
        return m_gases;
    }
    const GasRecordList& gases() const
    {
        return m_gases;
    }
    AlarmRecordList& alarms()
    {
        return m_alarms;
    }
    const AlarmRecordList& alarms() const
    {
        return m_alarms;
    }
    BookMarkList& bookMarks()
    {
        return m_bookMarks;
    }
    const BookMarkList& bookMarks() const
    {
        return m_bookMarks;
    }
    DeviceDataList& deviceData()
    {
        return m_deviceData;
    }
    const DeviceDataList& deviceData() const
    {
        return m_deviceData;
    }

private:
    Header m_header;
    DiveParameter m_depth;
    DiveParameter m_temperature;
    DiveParameter m_pressure;
    StateRecordList m_states;
    GasRecordList m_gases;
    AlarmRecordList m_alarms;
    BookMarkList m_bookMarks;
    DeviceDataList m_deviceData;
};

// The samples the dive-log readers publish: the raw values as the device stores them.
struct DepthRecord
{
    std::uint32_t m_value = 0;
};

struct PressureRecord
{
    std::uint32_t m_value = 0;
};

struct TemperatureRecord
{
    std::int32_t m_value = 0;
};

static_assert(sizeof(DiveProfile::Mixture) == 17);
static_assert(sizeof(DiveProfile::Header) == 444);
static_assert(sizeof(DiveProfile::StateRecord) == 8);
static_assert(sizeof(DiveProfile::GasRecord) == 16);
static_assert(sizeof(DiveProfile::AlarmRecord) == 8);
static_assert(sizeof(DiveProfile::BookMarkRecord) == 16);
static_assert(sizeof(DiveProfile::DeviceData) == 267);

} // namespace Halvex
