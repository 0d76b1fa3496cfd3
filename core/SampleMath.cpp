/*
 * Mean and sum of squared deviations of one sample, accumulated in vector order through the fp
 * operations.
 */
#include "core/SampleMath.h"

#include "core/FloatMath.h"

double mean(const std::vector<double> &values)
{
    double s = 0;
    for (double value : values)
        s = fp::add(s, value);
    return fp::div(s, double(values.size()));
}

double squaredDeviationSum(const std::vector<double> &values, double mean)
{
    double q = 0;
    for (double x : values)
        q = fp::add(q, fp::sqr(fp::sub(x, mean)));
    return q;
}
