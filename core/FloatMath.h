#pragma once
// Floating-point operations that raise the designed errors instead of yielding NaN or
// infinity: 0/0 and other undefined results raise EInvalidOp, x/0 raises EZeroDivide, a
// result beyond the range of a double raises EOverflow. Operands are finite.
namespace fp {
double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);
double sqrt(double a);
double sqr(double a); // a raised to the power 2
} // namespace fp
