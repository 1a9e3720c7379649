#include "facades/Facade.h"
#include "ui/Window.h"
