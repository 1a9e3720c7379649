#include <QWidget>
#include "gasblending/Blend.h"
