#include "core/plan/Plan.h"
