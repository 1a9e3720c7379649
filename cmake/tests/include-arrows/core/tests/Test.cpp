#include "core/simulation/Run.h"
#include "testsupport/Helper.h"
#include <gtest/gtest.h>
