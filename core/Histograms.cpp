/*
 * Counts and indices for the histogram window, all from a series sorted ascending: values lying on
 * a bound count half and are found by binary search, and intervals number the ceiling of the
 * count's square root.
 */
#include "core/Histograms.h"

#include <cstdint>

#include <algorithm>
#include <cmath>

int intervalCount(int n)
{
    // For n = 10 the root is 3.16, so 4 intervals; n = 9 gives exactly 3.
    return int(std::ceil(std::sqrt(double(n))));
}

double boundedCount(const std::vector<double> &sorted, double a, double b)
{
    const auto equalCount = [&sorted](double v) {
        const auto range = std::equal_range(sorted.begin(), sorted.end(), v);
        return double(range.second - range.first);
    };
    double onBounds = equalCount(a);
    // Skipped when a == b, so values on a single bound are counted once.
    if (b != a)
        onBounds += equalCount(b);
    double inside = 0;
    if (a < b) {
        const auto first = std::upper_bound(sorted.begin(), sorted.end(), a);
        const auto last = std::lower_bound(sorted.begin(), sorted.end(), b);
        inside = double(std::max<std::ptrdiff_t>(last - first, 0));
    }
    return inside + 0.5 * onBounds;
}

int equalProbabilityBoundIndex(int r, int n, int m)
{
    // Widened before multiplying: r = 3, n = 10, m = 4 gives 20 / 4 = 5.
    return int(std::int64_t(r - 1) * n / m);
}

std::vector<double> distinctValues(const std::vector<double> &series)
{
    std::vector<double> u;
    for (size_t i = 0; i < series.size(); ++i)
        if (i == 0 || series[i] != series[i - 1])
            u.push_back(series[i]);
    return u;
}
