/*
 * Averages the values through checked additions in vector order and one checked division by their
 * count.
 */
#include "SampleMath.h"

#include "FloatMath.h"

double mean(const std::vector<double> &values)
{
    double s = 0;
    for (double value : values)
        s = fp::add(s, value);
    return fp::div(s, double(values.size()));
}
