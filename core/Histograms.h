#pragma once
// The arithmetic of the histogram window, over the variation series (sorted ascending).
#include <vector>

// The number of intervals for n values: the smallest m with m * m >= n.
int intervalCount(int n);

// The count of the values in [a, b]: 1 for each value strictly inside, 0.5 for each value on
// a bound (once, also where a == b). Found by binary searches in a sorted series, so the
// cost is O(log n).
double boundedCount(const std::vector<double> &sorted, double a, double b);

// The number q of the value below the r-th inner bound of the equal-probability histogram
// (counted from 1; the bound lies halfway between values q and q + 1): (r - 1) * n div m,
// in 64 bits since (r - 1) * n outgrows 32 bits for samples of a few million values.
int equalProbabilityBoundIndex(int r, int n, int m);

// The values of a series that differ from the one before (exact comparison), in order: the
// distinct values when the series is sorted.
std::vector<double> distinctValues(const std::vector<double> &series);
