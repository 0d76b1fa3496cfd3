#pragma once
// The arithmetic of the estimates, over a sample sorted ascending. Sums run in ascending
// order of the values so the texts come out the same to the last digit. Each raises the
// floating-point error of the step that fails.
#include <vector>

namespace Dromb9 {

// s / n, the sum taken in ascending order; n = 0 is 0/0 (EInvalidOp), a sum beyond a double
// is EOverflow.
double sampleMean(const std::vector<double> &sorted);
// The sum of (x - mean) squared, in ascending order; EOverflow beyond a double.
double squaredDeviationSum(const std::vector<double> &sorted, double mean);

} // namespace Dromb9
