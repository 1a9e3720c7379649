#include "gasblending/Blend.h"
#include <QWidget>
