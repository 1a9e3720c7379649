#pragma once

#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz entry points of the dive computer link: what the computers send is outside input too.
namespace Halvex::Fuzz {

// The trimix computer's replies (CSP frames) to what the planner's search and store ask and to what
// the driver asks beside, as scripted answers (ScriptedAnswers.h). What a search reads must go back to
// the computer as it came, once the gases it does not accept are switched off.
int cspReplies(const std::uint8_t* dataP, std::size_t sizeP);
// The memory of a newer-family computer, read as its dive log by the driver: the first byte picks the
// model, the rest is the memory from the dive history object on.
int diveLog(const std::uint8_t* dataP, std::size_t sizeP);
// The older family's answers to the driver reading its identity, its history and its dive log.
int lumoStream(const std::uint8_t* dataP, std::size_t sizeP);

const std::vector<NamedTarget>& linkTargets();

struct Seed
{
    const char* target;
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Seeds of these targets, written by the fixture writers: dive-log rings of every model, and what the
// simulated computers answer the drivers.
std::vector<Seed> linkSeeds();

} // namespace Halvex::Fuzz
