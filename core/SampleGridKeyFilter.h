#pragma once
#include <QChar>

// The key filter of both programs' sample grids: backspace, "-" and the digits pass, a
// comma or a point becomes the locale's decimal separator, every other character is
// swallowed (set to the null character). Looks at nothing but the character.
void sampleGridKeyFilter(QChar &key);
