#pragma once
#include <QIcon>

// The programs' icon: a small histogram over an axis, at 48, 32 and 16 pixels.
QIcon programIcon();
