#include "gasblending/Blend.h"
