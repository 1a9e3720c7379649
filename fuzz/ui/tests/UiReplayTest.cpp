/*
 * Runs the shared replay tests over the user interface's targets.
 */
#include "fuzz/tests/ReplayTest.h"

#include "fuzz/ui/UiTargets.h"

INSTANTIATE_TEST_SUITE_P(UiReaders, ReplayTest, ::testing::ValuesIn(Halvex::Fuzz::uiTargets()), replayName);
