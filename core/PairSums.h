#pragma once
// The arithmetic of the pair estimates. Sums run in index order (grid order) and every
// operation is checked, so a step fails with the floating-point error it raises
// (EInvalidOp, EZeroDivide, EOverflow) and the caller has written exactly what came before.
#include <cstddef>
#include <vector>

// The sum of (x_i - mx) * (y_i - my).
double deviationProductSum(const std::vector<double> &x, double mx, const std::vector<double> &y,
                           double my);

struct SquaredDeviationSums {
    double xx; // sum of (x_i - mx) squared
    double yy; // sum of (y_i - my) squared
};
// Both sums of squared deviations, taken in one pass.
SquaredDeviationSums squaredDeviationSums(const std::vector<double> &x, double mx,
                                          const std::vector<double> &y, double my);

// The smallest and the largest element of a non-empty vector.
double smallest(const std::vector<double> &v);
double largest(const std::vector<double> &v);
