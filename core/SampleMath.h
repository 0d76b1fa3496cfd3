#pragma once
// The arithmetic of the one-dimensional estimates. Sums run in the vector's order with
// checked operations, so a step fails with the floating-point error it raises (EInvalidOp,
// EZeroDivide, EOverflow) and the caller has written exactly what came before. Dromb_9 passes
// the sorted sample, so its sums run in ascending order and its texts come out the same to
// the last digit.
#include <vector>

// (sum of the values) / n: n = 0 is 0/0 (EInvalidOp), a sum beyond a double EOverflow.
double mean(const std::vector<double> &values);

// The sum of (x - mean) squared; EOverflow beyond a double.
double squaredDeviationSum(const std::vector<double> &values, double mean);
