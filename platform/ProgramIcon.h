#pragma once
#include <QIcon>
#include <QPixmap>

// The programs' icon: a small histogram over an axis, at 48, 32 and 16 pixels.
QIcon programIcon();

// The about windows' picture, 100 × 100: a histogram under a bell curve, drawn still.
QPixmap aboutPicture();
