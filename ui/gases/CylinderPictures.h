#pragma once

#include <QPixmap>

// The ends of an upright cylinder (32 x 32) that frame a tank gauge: the shoulder with its valve above,
// the rounded base below. The gauge between them is the cylinder's body.
QPixmap cylinderTop();
QPixmap cylinderBottom();
