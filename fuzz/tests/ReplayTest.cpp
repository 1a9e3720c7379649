/*
 * Runs the replay tests over two target lists, under separate prefixes that keep names apart.
 */
#include "fuzz/tests/ReplayTest.h"

#include "fuzz/FuzzTargets.h"
#include "fuzz/LinkTargets.h"

using namespace Halvex::Fuzz;

INSTANTIATE_TEST_SUITE_P(Readers, ReplayTest, ::testing::ValuesIn(targets()), replayName);
INSTANTIATE_TEST_SUITE_P(LinkReaders, ReplayTest, ::testing::ValuesIn(linkTargets()), replayName);
