#pragma once

#include <QPixmap>

// The face of the simulated dive computer (152 x 130): a dark case around a light screen, divided into
// the depth above, the ceiling and ascent time in the middle and the two switchable fields below.
QPixmap displayFace();
