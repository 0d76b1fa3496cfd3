#include "core/FloatMath.h"

#include "core/Exceptions.h"

#include <cmath>

namespace {

// A NaN result means the operation had none (inf - inf, NaN operands); an infinite one
// means the true result lies beyond the largest double. Underflow to zero or to a
// denormal is no error.
double checked(double result)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result))
        throw EOverflow();
    return result;
}

} // namespace

namespace fp {

double add(double a, double b)
{
    return checked(a + b);
}

double sub(double a, double b)
{
    return checked(a - b);
}

double mul(double a, double b)
{
    return checked(a * b);
}

double div(double a, double b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return checked(a / b);
}

double sqrt(double a)
{
    // -0 is no negative number: its root is -0.
    if (a < 0)
        throw EInvalidOp();
    return checked(std::sqrt(a));
}

double sqr(double a)
{
    return checked(a * a);
}

} // namespace fp
