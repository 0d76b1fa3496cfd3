#pragma once
#include "core/NumberText.h"

// The format both programs show their estimates and table values in: the fixed format with
// precision 8 and four decimals.
inline QString fixedText(double value)
{
    return FloatToStrF(value, ffFixed, 8, 4);
}
