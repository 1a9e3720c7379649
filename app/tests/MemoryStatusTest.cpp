/*
 * Runs made-up meminfo texts through MemoryStatus::parse, comparing total bytes and load percent,
 * then checks how such figures are formatted for display.
 */
#include "app/MemoryStatus.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct MemoryCase
{
    const char* name;
    QByteArray meminfo;
    std::uint64_t total;
    int load;
};

class MemoryStatusTest : public ::testing::TestWithParam<MemoryCase>
{};

TEST_P(MemoryStatusTest, TotalAndLoadFromTheKernel)
{
    const MemoryCase& c = GetParam();
    const MemoryStatus status = MemoryStatus::parse(c.meminfo);
    EXPECT_EQ(status.totalBytes, c.total);
    EXPECT_EQ(status.loadPercent, c.load);
}

// MemAvailable wins over MemFree, which counts only when the former is absent: 250 of 1000 kB free
// gives 75. In the first case 943719 of 2097152 kB are used, 44.99997 %, and 45 is expected, so
// cutting off the used share's decimals would fail. Without a total both figures are 0; more
// available than total gives load 0, not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryStatusTest,
    ::testing::Values(
        MemoryCase{"Available", "MemTotal:  2097152 kB\nMemFree:  100 kB\nMemAvailable:  1153433 kB\n",
                   2147483648u, 45},
        MemoryCase{"OnlyFree", "MemTotal:  1000 kB\nMemFree:  250 kB\n", 1024000u, 75},
        MemoryCase{"NoTotal", "MemFree:  250 kB\n", 0u, 0},
        MemoryCase{"MoreAvailableThanThere", "MemTotal: 1000 kB\nMemAvailable: 5000 kB\n", 1024000u, 0}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

// Bytes are shown in units of 1024: 2147483648 / 1024 = 2097152, grouped by the locale's
// separator.
TEST(MemoryStatus, FiguresInTheLocalesFormat)
{
    EXPECT_EQ(MemoryStatus::formatTotal(2147483648u, QLocale(QLocale::English)), "2,097,152 KB");
    EXPECT_EQ(MemoryStatus::formatTotal(2147483648u, QLocale(QLocale::German)), "2.097.152 KB");
    EXPECT_EQ(MemoryStatus::formatLoad(45), "45 %");
}

} // namespace
