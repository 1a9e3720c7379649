#pragma once

#include "fuzz/FuzzTargets.h"
#include "testsupport/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every file of the seed corpus and every reproducer of a crash that fuzzing found, through the same
// entry point the fuzzer feeds. A crash or a broken rule ends the test program. Each test program of
// the fuzz folders includes this once and instantiates it with its targets.
class ReplayTest : public ::testing::TestWithParam<Halvex::Fuzz::NamedTarget>
{};

TEST_P(ReplayTest, EveryCorpusFileAndReproducerIsReadSafely)
{
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"corpus", "reproducers"}) {
        const std::filesystem::path dir = std::filesystem::path(FATHOMIX_FUZZ_DIR) / kind / GetParam().name;
        if (std::filesystem::is_directory(dir)) {
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seed corpus for " << GetParam().name;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = Halvex::TestSupport::readFile(file.string());
        EXPECT_EQ(GetParam().target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// The test's name of a target: its corpus folder's name.
inline std::string replayName(const ::testing::TestParamInfo<Halvex::Fuzz::NamedTarget>& infoP)
{
    std::string name = infoP.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}
