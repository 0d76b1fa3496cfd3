/*
 * Sums of deviation products and of squared deviations for a pair of samples, each step taken in
 * index order through the fp operations, plus the smallest and largest element of one sample.
 */
#include "core/PairSums.h"

#include "core/FloatMath.h"

double deviationProductSum(const std::vector<double> &x, double mx, const std::vector<double> &y,
                           double my)
{
    double s = 0;
    // The loop runs over x's indices only, so y must hold at least x.size() elements.
    for (std::size_t i = 0; i < x.size(); ++i)
        s = fp::add(s, fp::mul(fp::sub(x[i], mx), fp::sub(y[i], my)));
    return s;
}

SquaredDeviationSums squaredDeviationSums(const std::vector<double> &x, double mx,
                                          const std::vector<double> &y, double my)
{
    SquaredDeviationSums s{0, 0};
    for (std::size_t i = 0; i < x.size(); ++i) {
        s.xx = fp::add(s.xx, fp::sqr(fp::sub(x[i], mx)));
        s.yy = fp::add(s.yy, fp::sqr(fp::sub(y[i], my)));
    }
    return s;
}

double smallest(const std::vector<double> &v)
{
    // v must not be empty, because v[0] is read unchecked; a NaN after the first element never
    // replaces m, since every comparison with it is false.
    double m = v[0];
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i] < m)
            m = v[i];
    return m;
}

double largest(const std::vector<double> &v)
{
    double m = v[0];
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i] > m)
            m = v[i];
    return m;
}
