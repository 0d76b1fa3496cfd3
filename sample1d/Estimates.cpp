#include "Estimates.h"

#include "FloatMath.h"

namespace Dromb9 {

double sampleMean(const std::vector<double> &sorted)
{
    double s = 0;
    for (double x : sorted)
        s = fp::add(s, x);
    return fp::div(s, double(sorted.size()));
}

double squaredDeviationSum(const std::vector<double> &sorted, double mean)
{
    double q = 0;
    for (double x : sorted)
        q = fp::add(q, fp::sqr(fp::sub(x, mean)));
    return q;
}

} // namespace Dromb9
