#include "testsupport/Helper.h"
#include "core/simulation/Run.h"
#include <gtest/gtest.h>
