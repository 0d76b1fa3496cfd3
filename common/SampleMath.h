#pragma once
#include <vector>

// (sum of the values) / n, summed in the vector's order with checked operations: n = 0 is
// 0/0 (EInvalidOp), a sum beyond a double EOverflow.
double mean(const std::vector<double> &values);
