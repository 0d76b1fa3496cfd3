/*
 * Accumulates each value's squared distance from the mean into one running total, first to last.
 */
#include "Estimates.h"

#include "FloatMath.h"

namespace Dromb9 {

double squaredDeviationSum(const std::vector<double> &sorted, double mean)
{
    double q = 0;
    for (double x : sorted)
        q = fp::add(q, fp::sqr(fp::sub(x, mean)));
    return q;
}

} // namespace Dromb9
