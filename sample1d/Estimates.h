#pragma once
// The arithmetic of the estimates, over a sample sorted ascending (the mean is SampleMath's
// over the same order). Sums run in ascending order of the values so the texts come out the
// same to the last digit. Each raises the floating-point error of the step that fails.
#include <vector>

namespace Dromb9 {

// The sum of (x - mean) squared, in ascending order; EOverflow beyond a double.
double squaredDeviationSum(const std::vector<double> &sorted, double mean);

} // namespace Dromb9
