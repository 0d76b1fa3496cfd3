// The fixed format (precision 8, four decimals) and the general format (15 significant
// digits) of any finite double made of the first 8 fuzz bytes, under a comma and a point,
// each read back with StrToFloat.
//
// Where |v| has its leading digit at 10^E, a text keeps its digits down to a unit u:
// - general: 15 significant digits, u = 10^(E-14);
// - fixed: at most 8 significant digits and at most 4 decimals, u = 10^max(E-7, -4); a
//   value that rounds to 10^8 or more falls back to the general format with 8 digits,
//   u = 10^(E-7), the same unit.
// So the text's decimal value D is within u/2 of v, and reading it back gives the double
// nearest D, within half the spacing of doubles at the result r:
//   |r - v| <= u/2 + max(spacing below r, spacing above r)/2.
// The bound is computed in long double, whose range holds 10^-338 and whose 64-bit
// mantissa makes |r - v| exact for any r within the bound.
// A general text may round beyond the largest double (1,79769313486232E308 for it): that
// one, and only a text beyond a double, reads back as an error.
#include "core/Exceptions.h"
#include "core/NumberText.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// E with 10^E <= |v| < 10^(E+1), from the exact decimal expansion (v finite, non-zero).
int decimalExponent(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.40e", std::fabs(v));
    return std::atoi(std::strchr(text, 'e') + 1);
}

long double spacingAt(double r)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double above = std::nextafter(r, inf);
    const double below = std::nextafter(r, -inf);
    long double spacing = (long double)r - below;
    if (std::isfinite(above))
        spacing = std::max(spacing, (long double)above - r);
    return spacing;
}

// How many significant digits the text's number has (before any exponent).
int significantDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c == u'E')
            break;
        if (c.isDigit())
            digits += c;
    }
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return int(digits.size());
}

// The text read back; false when StrToFloat refuses it, which only a text beyond the largest
// double may make it do.
bool readBack(const QString &text, QChar separator, double &r)
{
    try {
        r = StrToFloat(text);
        return true;
    } catch (const EConvertError &) {
        std::string plain = QString(text).replace(separator, u'.').toStdString();
        FUZZ_CHECK(std::isinf(std::strtod(plain.c_str(), nullptr)),
                   QStringLiteral("does not read back: ") + text);
        return false;
    }
}

void checkWithin(double v, double r, int unitExponent, const QString &text)
{
    const long double bound = 0.5L * std::pow(10.0L, unitExponent) + 0.5L * spacingAt(r);
    FUZZ_CHECK(std::fabs((long double)r - (long double)v) <= bound,
               QStringLiteral("%1 wrote %2, read back as %3")
                   .arg(QString::number(v, 'g', 17), text, QString::number(r, 'g', 17)));
}

void check(double v, QChar separator)
{
    setDecimalSeparator(separator);
    const int E = v == 0 ? 0 : decimalExponent(v);
    double r = 0;

    const QString general = FloatToStr(v);
    FUZZ_CHECK(significantDigits(general) <= 15, general);
    if (readBack(general, separator, r))
        checkWithin(v, r, E - 14, general);

    const QString fixed = FloatToStrF(v, ffFixed, 8, 4);
    FUZZ_CHECK(readBack(fixed, separator, r), fixed); // 8 digits never round past a double
    checkWithin(v, r, std::max(E - 7, -4), fixed);
    FUZZ_CHECK(significantDigits(fixed) <= 8, fixed);
    if (fixed.contains(u'E')) {
        FUZZ_CHECK(std::fabs(r) >= 1e8, QStringLiteral("general format below 10^8: ") + fixed);
    } else {
        FUZZ_CHECK(std::fabs(r) < 1e8, QStringLiteral("fixed format at 10^8 or more: ") + fixed);
        const qsizetype point = fixed.indexOf(separator);
        FUZZ_CHECK(point >= 0 && fixed.size() - point - 1 == 4,
                   QStringLiteral("not four decimals: ") + fixed);
        FUZZ_CHECK(r != 0 || !fixed.startsWith(u'-'), QStringLiteral("minus zero: ") + fixed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double v;
    if (size < sizeof v)
        return 0;
    std::memcpy(&v, data, sizeof v);
    if (!std::isfinite(v))
        return 0;
    check(v, u',');
    check(v, u'.');
    return 0;
}
