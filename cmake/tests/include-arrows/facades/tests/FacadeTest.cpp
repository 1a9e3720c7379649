#include "testsupport/Helper.h"
