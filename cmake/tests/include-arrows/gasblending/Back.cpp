#include "facades/Facade.h"
