/*
 * Hands each input the fuzzing engine makes to the jetLogbook target.
 */
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dataP, std::size_t sizeP)
{
    return Halvex::Fuzz::jetLogbook(dataP, sizeP);
}
