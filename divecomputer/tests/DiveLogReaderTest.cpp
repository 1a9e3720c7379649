/*
 * Feeds hand-built memory images to DiveLogReader and compares the events it raises, written as
 * text lines, with what went in. ProfileWriter makes the bytes of one profile, DiveLogImage links
 * such entries into the ring and keeps the log's header, Memory serves the read callback, and
 * EventRecorder collects the lines. The callbacks have to be attached before diveLogInit, which
 * has to run before a profile is opened and stepped. Readers are built from a module's config, so
 * the modules' own shared readers keep their state out of the tests.
 */
#include "divecomputer/orvan/DiveLogReader.h"
#include "EventRecorder.h"
#include "testsupport/DiveLogImage.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Halvex;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::DiveLogImage;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::EventRecorder;
using Halvex::TestSupport::ProfileWriter;
using Lines = std::vector<std::string>;

namespace {

// Device memory as the reader's callback sees it, watching that no read leaves the log's area.
class Memory
{
public:
    explicit Memory(const Bytes& imageP) : m_image(imageP) {}

    // The callback keeps a pointer to this object, so a Memory has to live as long as the reader
    // uses it. The image is a copy and may come from a temporary.
    void attachTo(DiveLogReader& readerP)
    {
        readerP.installCallbacks(
            [this](std::uint16_t addressP, std::uint8_t* destP, std::uint8_t sizeP) {
                ++reads;
                // The sum is an int, so address 65530 with size 20 gives 65550 and does not wrap
                // round to a small address. The flag stays set even if the reader absorbs the
                // failed read.
                if (addressP + sizeP > DiveLogLayout::RING_END) {
                    outside = true;
                    return false;
                }
                std::copy_n(m_image.begin() + addressP, sizeP, destP);
                return true;
            },
            {});
    }

    unsigned reads = 0;
    bool outside = false;

private:
    Bytes m_image;
};

struct Stepped
{
    bool opened = false;
    Lines lines;
    unsigned steps = 0; // successful read steps
};

// Opens the profile and steps it until the reader says it ended, at most limitP times.
Stepped step(DiveLogReader& readerP, std::uint16_t profileP, unsigned limitP = 1000)
{
    Stepped result;
    // Built before the open, so that events raised there would be recorded too. A profile that
    // never ends stops at limitP, and steps then equals that limit.
    EventRecorder recorder;
    result.opened = readerP.diveLogOpenProfile(profileP);
    if (result.opened) {
        while (result.steps < limitP && readerP.diveLogReadNext()) {
            ++result.steps;
        }
    }
    result.lines = recorder.lines;
    return result;
}

// Byte i holds i + markerP, cut to eight bits, so the first byte is the marker itself; the Selbo
// test tells profiles apart by it.
Bytes headerBytes(unsigned sizeP, std::uint8_t markerP)
{
    Bytes bytes(sizeP, 0);
    for (unsigned i = 0; i < sizeP; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i + markerP);
    }
    return bytes;
}

const std::vector<ProfileWriter::Descriptor> DESCRIPTORS = {{'d', 1, 0x18}, {'h', 1, 0x10}, {'t', 5, 0x00}};

// A dive with every kind of family-A block; the temperature is logged on every fifth sample.
Bytes kestraDive()
{
    using S = ProfileWriter::Sample;
    return ProfileWriter()
        .header(Kestra::ENCODE_PROFILEVERSION, headerBytes(53, 1), 0x07, DESCRIPTORS)
        .samples(0,
                 {S{150, 800, 20}, S{300, 796, 19}, S{450, 792, 18}, S{600, 788, 17}, S{600, 784, 16},
                  S{600, 780, 15}, S{450, 776, 14}},
                 {})
        .state(1, 3)
        .gas(32, 5)
        .alarm(0x85, 7)
        .bookMark(2, 4, 91)
        .samples(9, {S{300, 770, -3}, S{150, 765, -4}, S{0, 760, -5}}, {})
        .bytes();
}

// The temperature is logged on sample numbers divisible by 5 and held in between: 20 from sample
// 0, 15 from sample 5. The second block starts at number 9, so its first line still shows 15;
// sample 10 brings -4, which sample 11 keeps. The raw heading 91 counts half degrees, hence 45.5,
// and alarm 0x85 is 133.
const Lines KESTRA_DIVE = {"150/800/20",     "300/796/20", "450/792/20", "600/788/20",        "600/784/20",
                           "600/780/15",     "450/776/15", "state 1 +3", "gas 32/0 mix 0 +5", "alarm 133 +7",
                           "mark 2 45.5 +4", "300/770/15", "150/765/-4", "0/760/-4"};

// Depth only: the other values are not in the samples and come as 0.
Bytes depthOnlyDive(std::uint32_t versionP = Kestra::ENCODE_PROFILEVERSION, unsigned headerSizeP = 53)
{
    return ProfileWriter()
        .header(versionP, headerBytes(headerSizeP, 2), 0x01, {{'d', 1, 0x18}})
        .samples(0, {{1, 2, 3}, {4, 5, 6}}, {0x01, {1, 1, 5}})
        .bytes();
}

DiveLogReader kestraReader()
{
    return DiveLogReader(Kestra::diveLog().config());
}

} // namespace

TEST(DiveLogReaderTest, WhereverTheRingWrapsTheProfilesReadTheSame)
{
    const Bytes first = kestraDive();
    const Bytes second = depthOnlyDive();
    // From an entry that lies whole before the ring's end to one whose link straddles it.
    for (unsigned before = 1; before <= first.size() + second.size() + 12; ++before) {
        SCOPED_TRACE(before);
        // With before at 1, only the first byte of the first entry's four-byte link lies at the
        // ring's end, and the rest goes on at its start. At the largest value both entries and
        // their links, the two sizes plus 8, fit with 4 bytes to spare.
        DiveLogImage image(static_cast<std::uint16_t>(DiveLogImage::RING_END - before));
        image.addEntry(first);
        image.addEntry(second);
        Memory memory(image.memory());
        DiveLogReader reader(Kestra::diveLog().config());
        memory.attachTo(reader);
        reader.diveLogInit();
        ASSERT_EQ(reader.diveLogNumberOfProfiles(), 2);
        EXPECT_EQ(step(reader, 0).lines, KESTRA_DIVE);
        EXPECT_EQ(step(reader, 1).lines, (Lines{"1/0/0", "4/0/0"}));
        EXPECT_FALSE(reader.diveLogOpenProfile(2)) << "one past the newest";
        EXPECT_FALSE(memory.outside);
    }
}

TEST(DiveLogReaderTest, TheOldestEntriesGiveWayToNewOnes)
{
    DiveLogImage image;
    const Bytes big(16100, 0xEE); // not a profile; only its room counts
    image.addEntry(big);
    image.addEntry(depthOnlyDive());
    image.addEntry(big);
    image.addEntry(kestraDive()); // no room left for the first entry
    ASSERT_EQ(image.count(), 3);
    Memory memory(image.memory());
    DiveLogReader reader(Kestra::diveLog().config());
    memory.attachTo(reader);
    reader.diveLogInit();
    ASSERT_EQ(reader.diveLogNumberOfProfiles(), 3);
    // Numbers count from the oldest entry still in the ring: with the first big one gone, the
    // depth-only dive is 0, the other big one 1 and the Kestra dive 2. Profile 1 does not open,
    // yet 2 is reached past it, since the links lead on and not the contents.
    EXPECT_EQ(step(reader, 0).lines, (Lines{"1/0/0", "4/0/0"}));
    EXPECT_FALSE(step(reader, 1).opened) << "not a header block";
    EXPECT_EQ(step(reader, 2).lines, KESTRA_DIVE);
}

TEST(DiveLogReaderTest, ABrokenImageEndsTheLogOrTheProfileWithoutReadingOutside)
{
    struct Case
    {
        const char* name;
        std::function<void(DiveLogImage&, std::uint16_t second)> breakIt;
        std::uint16_t count;  // profiles the log shows
        bool opens;           // the second profile opens
        std::size_t maxLines; // what it notifies at most
    };
    const Case cases[] = {
        {"header sum off by one",
         [](DiveLogImage& image, std::uint16_t) {
             image.poke(408, {Bytes::value_type(image.headerSum() + 1)});
         },
         0, false, 0},
        {"tail outside the ring, its sum correct",
         [](DiveLogImage& image, std::uint16_t) {
             // The sum is worked out again after the tail was changed, so it matches and the
             // reader has to refuse the tail for its own value. Both are stored low byte first.
             image.poke(406, {100, 0});
             image.poke(408, {Bytes::value_type(image.headerSum() & 0xFF),
                              Bytes::value_type(image.headerSum() >> 8)});
         },
         0, false, 0},
        {"link pointing outside the ring",
         [](DiveLogImage& image, std::uint16_t second) {
             // Low byte first, the halves of the link read 16 and 40000. The count stays 2 because
             // it comes from the log's header and not from walking the links.
             image.pokeRing(second, {0x10, 0x00, 0x40, 0x9C});
         },
         2, false, 0},
        {"first entry linking back to itself",
         [](DiveLogImage& image, std::uint16_t) {
             // The half at offset 2 leads to the next entry, so the first entry becomes its own
             // successor and profile 1 cannot be reached.
             image.pokeRing(image.tail() + 2,
                            {Bytes::value_type(image.tail() & 0xFF), Bytes::value_type(image.tail() >> 8)});
         },
         2, false, 0},
        {"more profiles counted than the ring holds",
         [](DiveLogImage& image, std::uint16_t) {
             image.poke(402, {0xFF, 0xFF});
             image.poke(408, {Bytes::value_type(image.headerSum() & 0xFF),
                              Bytes::value_type(image.headerSum() >> 8)});
         },
         0xFFFF, true, 14},
        {"entry cut inside its header block",
         [](DiveLogImage& image, std::uint16_t second) {
             const std::uint16_t end = DiveLogImage::advance(second, 4 + 30);
             image.pokeRing(second + 2, {Bytes::value_type(end & 0xFF), Bytes::value_type(end >> 8)});
         },
         2, false, 0},
        {"sample count far beyond the entry",
         [](DiveLogImage& image, std::uint16_t second) {
             // The block now claims 0xEA60, or 60000, samples where it holds 7, so the entry's end
             // has to stop the decoding. The limit of 20 lies above the dive's real 14 lines
             // because bytes of the later blocks may pass for samples.
             image.pokeRing(DiveLogImage::advance(second, 4 + 69 + 3), {0x60, 0xEA});
         },
         2, true, 20},
        {"unknown block id",
         [](DiveLogImage& image, std::uint16_t second) {
             // The first samples block has 5 bytes of head and 30 of data: seven samples with 2
             // bytes each of depth and pressure, plus two temperatures of one byte. The next byte
             // is the state block's id, so only the seven samples may come out.
             image.pokeRing(DiveLogImage::advance(second, 4 + 69 + 5 + 30), {9});
         },
         2, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiveLogImage image(32000);
        image.addEntry(depthOnlyDive());
        const std::uint16_t second = image.addEntry(kestraDive());
        c.breakIt(image, second);
        Memory memory(image.memory());
        DiveLogReader reader = kestraReader();
        memory.attachTo(reader);
        reader.diveLogInit();
        EXPECT_EQ(reader.diveLogNumberOfProfiles(), c.count);
        const Stepped stepped = step(reader, 1);
        EXPECT_EQ(stepped.opened, c.opens);
        EXPECT_LE(stepped.lines.size(), c.maxLines);
        EXPECT_LT(stepped.steps, 1000u) << "the profile ends";
        // In the case that counts 0xFFFF profiles, 5000 lies below the count, so the number check
        // alone does not refuse it; following the links has to fail.
        EXPECT_FALSE(step(reader, 5000).opened);
        EXPECT_FALSE(memory.outside);
    }
}

TEST(DiveLogReaderTest, TrionaDecodesEventsOnlyOnceTheProfilesWereCounted)
{
    using S = ProfileWriter::Sample;
    std::vector<S> samples;
    for (int i = 0; i < 12; ++i) {
        samples.push_back(S{std::uint16_t(100 + i), std::uint16_t(800 - i), std::int8_t(10 + i)});
    }
    // The pressure every tenth sample, as the descriptors say.
    const ProfileWriter::Layout tenth{0x07, {1, 10, 1}};
    DiveLogImage image;
    image.addEntry(ProfileWriter()
                       .header(Triona::ENCODE_PROFILEVERSION, headerBytes(127, 3), 0x07,
                               {{'d', 1, 0x18}, {'h', 10, 0x08}, {'t', 1, 0}})
                       .samples(0, samples, tenth)
                       .gasHelium(2, 35, 21, 6)
                       .deviceData(4, 1, {1, 2, 3})
                       .state(3, 0)
                       .bytes());
    // No "h" descriptor: the interval of the profile before stays.
    image.addEntry(
        ProfileWriter()
            .header(Triona::ENCODE_PROFILEVERSION, headerBytes(127, 4), 0x07, {{'d', 1, 0x18}, {'t', 1, 0}})
            .samples(9, {samples[9], samples[10], samples[11]}, tenth)
            .bytes());
    Memory memory(image.memory());
    DiveLogReader reader(Triona::diveLog().config());
    memory.attachTo(reader);
    reader.diveLogInit();

    const Lines before = step(reader, 0).lines;
    ASSERT_EQ(before.size(), 12u) << "the samples only";
    // The pressure is logged on numbers divisible by 10: the 800 of sample 0 is held up to sample
    // 9, and sample 10 brings 790.
    EXPECT_EQ(before[1], "101/800/11") << "pressure held from sample 0";
    EXPECT_EQ(before[10], "110/790/20");
    EXPECT_EQ(reader.parameterInterval('h'), 10);

    // This call is more than a check: after it, the same profile yields three more lines, for its
    // gas, device data and state blocks.
    ASSERT_EQ(reader.diveLogNumberOfProfiles(), 2);
    const Lines after = step(reader, 0).lines;
    ASSERT_EQ(after.size(), 15u);
    EXPECT_EQ((Lines(after.begin() + 12, after.end())),
              (Lines{"gas 21/35 mix 2 +6", "data 4 size 3 +1", "state 3 +0"}));
    // The interval of 10 carries over from profile 0, stepped just before, but the held pressure
    // does not: sample 9 shows 0, sample 10 brings 790 and sample 11 holds it. With another
    // interval the reader would take the wrong bytes for pressures.
    EXPECT_EQ(step(reader, 1).lines, (Lines{"109/0/19", "110/790/20", "111/790/21"}));
}

TEST(DiveLogReaderTest, TrionaKeepsTwoBrowseStates)
{
    DiveLogImage image;
    image.addEntry(depthOnlyDive(Triona::ENCODE_PROFILEVERSION, 127));
    Memory memory(image.memory());
    DiveLogReader reader(Triona::diveLog().config());
    memory.attachTo(reader);
    reader.diveLogInit();
    EventRecorder recorder;
    ASSERT_TRUE(reader.diveLogOpenProfile(0));
    ASSERT_TRUE(reader.diveLogReadNext());
    ASSERT_TRUE(reader.switchBrowseState(1));
    EXPECT_FALSE(reader.diveLogReadNext()) << "the second state has no profile open";
    ASSERT_TRUE(reader.switchBrowseState(0));
    ASSERT_TRUE(reader.diveLogReadNext());
    EXPECT_EQ(recorder.lines, (Lines{"1/0/0", "4/0/0"})) << "the first state goes on where it was";

    ErrorLogCapture log;
    EXPECT_FALSE(reader.switchBrowseState(2));
    EXPECT_NE(log.text().find("VERIFY(newHeadNr < ELEMENTS(readHeadBups)) failed"), std::string::npos);
}

TEST(DiveLogReaderTest, AProfileOfAnotherVersionDoesNotOpen)
{
    struct Case
    {
        DiveLogReader* module;
        unsigned headerSize;
        const char* trace; // null: nothing logged
    };
    const Case cases[] = {
        {&Kestra::diveLog(), 53, nullptr},
        {&Morvik::diveLog(), 53, nullptr},
        {&Selbo::diveLog(), 54, "profileVersionTag: 1662a062, 1662a061"},
        {&Varrin::diveLog(), 53, "profileVersionTag: 0x16629062, ENCODE_PROFILEVERSION: 0x16629061"},
        {&Triona::diveLog(), 127, "profileVersionTag: 0x18919063, ENCODE_PROFILEVERSION: 0x18919062"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module->config().name);
        DiveLogImage image;
        // Profile 0 is one version ahead and profile 1 is right, so the last check of the loop
        // shows that a refused profile does not block the one after it.
        image.addEntry(depthOnlyDive(c.module->config().profileVersion + 1, c.headerSize));
        image.addEntry(depthOnlyDive(c.module->config().profileVersion, c.headerSize));
        Memory memory(image.memory());
        DiveLogReader reader(c.module->config());
        memory.attachTo(reader);
        reader.diveLogInit();
        ASSERT_EQ(reader.diveLogNumberOfProfiles(), 2);
        ErrorLogCapture log;
        EXPECT_FALSE(reader.diveLogOpenProfile(0));
        EXPECT_FALSE(reader.diveLogReadNext()) << "nothing is left open";
        if (c.trace) {
            EXPECT_NE(log.text().find("VERIFY(profileVersionTag == ENCODE_PROFILEVERSION) failed"),
                      std::string::npos);
            EXPECT_NE(log.text().find(c.trace), std::string::npos) << log.text();
        } else {
            EXPECT_EQ(log.text(), "");
        }
        EXPECT_EQ(step(reader, 1).lines, (Lines{"1/0/0", "4/0/0"}));
    }
}

TEST(DiveLogReaderTest, SelboFindsProfilesFromTheOneFoundLast)
{
    const auto selboLog = [](std::uint16_t startP) {
        DiveLogImage image(startP);
        for (std::uint8_t marker = 10; marker < 14; ++marker) {
            image.addEntry(ProfileWriter()
                               .header(Selbo::ENCODE_PROFILEVERSION, headerBytes(54, marker), 0x01, {})
                               .bytes());
        }
        return image;
    };
    const auto markerOf = [](DiveLogReader& readerP, std::uint16_t profileP) {
        std::uint8_t marker = 0;
        // Offset 5 is where the header bytes begin, so the byte read is the marker. The result -1
        // for a failed open or read cannot be mistaken for one, as a marker is 0 to 255.
        if (!readerP.diveLogOpenProfile(profileP) || !readerP.diveLogReadProfileData(5, &marker, 1)) {
            return -1;
        }
        return int(marker);
    };
    DiveLogReader reader(Selbo::diveLog().config());
    Memory first(selboLog(410).memory());
    first.attachTo(reader);
    reader.diveLogInit();
    // The order makes the search start from a remembered profile in each direction: two forward,
    // back to the oldest, forward again, the same one twice, one back, and on to the newest.
    for (const std::uint16_t n : {1, 3, 0, 2, 2, 1, 3}) {
        EXPECT_EQ(markerOf(reader, n), 10 + n) << n;
    }
    EXPECT_EQ(markerOf(reader, 4), -1);

    // Another computer's log lies elsewhere in its ring: the search starts afresh there.
    Memory second(selboLog(20000).memory());
    second.attachTo(reader);
    // The init has to drop the position remembered from the first log, which started at 410; this
    // one starts at 20000.
    reader.diveLogInit();
    EXPECT_EQ(markerOf(reader, 2), 12);
    EXPECT_EQ(markerOf(reader, 1), 11);
}

TEST(DiveLogReaderTest, ProfileDataIsReadOnlyInsideTheOpenEntry)
{
    DiveLogImage image;
    const Bytes dive = depthOnlyDive();
    image.addEntry(dive);
    image.addEntry(dive);
    Memory memory(image.memory());
    DiveLogReader reader = kestraReader();
    memory.attachTo(reader);
    reader.diveLogInit();
    std::uint8_t bytes[255] = {};
    EXPECT_FALSE(reader.diveLogReadProfileData(0, bytes, 1)) << "no profile open";
    ASSERT_TRUE(reader.diveLogOpenProfile(0));
    const auto size = static_cast<std::uint8_t>(dive.size());
    ASSERT_TRUE(reader.diveLogReadProfileData(0, bytes, size));
    EXPECT_TRUE(std::equal(dive.begin(), dive.end(), bytes));
    // Offset 1 with the full size ends one byte past the entry. That byte exists in memory, as a
    // second entry follows, so the refusal has to come from the entry's own length and not from a
    // failed read.
    EXPECT_FALSE(reader.diveLogReadProfileData(1, bytes, size)) << "one byte into the next entry";
}

TEST(DiveLogReaderTest, PersistentObjectsAreCheckedByTheirXor)
{
    DiveLogImage image;
    image.putObject(DiveLogLayout::HISTORY_AT, {0x10, 0x27, 0x2C, 0x01, 0x05, 0x00});
    for (bool broken : {false, true}) {
        if (broken) {
            // The six data bytes XOR to 0x1F, so 0 in the byte after them is a wrong check byte.
            image.poke(DiveLogLayout::HISTORY_AT + 6, {0x00});
        }
        for (DiveLogReader* module : {&Kestra::diveLog(), &Varrin::diveLog()}) {
            SCOPED_TRACE(std::string(module->config().name) + (broken ? " broken" : ""));
            Memory memory(image.memory());
            DiveLogReader reader(module->config());
            memory.attachTo(reader);
            std::uint8_t history[6] = {};
            EXPECT_EQ(reader.persObjLoad(history, &DiveLogObjects::persDiveHistory), !broken);
            // Family B puts a broken object's default in its place: zeros for the history.
            const bool zeroed =
                std::all_of(std::begin(history), std::end(history), [](auto b) { return b == 0; });
            // For a module outside family B, the broken bytes are left in the destination although
            // the load returned false, so a caller has to go by the return value and not by the
            // contents.
            EXPECT_EQ(zeroed, broken && module->config().familyB);
        }
    }
}
