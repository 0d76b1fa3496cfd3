#include "core/NumberText.h"

#include "core/Exceptions.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

// 0 while unpinned; otherwise the UTF-16 code of the pinned separator.
std::atomic<char16_t> pinnedSeparator{0};
// The locale's separator as last read; 0 until read, and again after a locale change.
std::atomic<char16_t> localeSeparator{0};

// A non-negative decimal number 0.d1d2...dn × 10^pointPos: `pointPos` is the count of
// integer digits (zero or negative below 0.1). No digits means zero.
struct Decimal {
    // The exact expansion of a double has at most 767 significant digits.
    char digits[800];
    int count = 0;
    int pointPos = 0;
};

// Significant digits of |value| (finite, non-zero) as std::to_chars writes them in
// scientific notation: the shortest round-trip form when precision < 0, else
// `precision` + 1 digits correctly rounded from the exact binary value.
void toDecimal(double value, int precision, Decimal &out)
{
    char text[sizeof out.digits + 16];
    const std::to_chars_result r = precision < 0
        ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific)
        : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                        precision);
    const char *p = text;
    out.count = 0;
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            out.digits[out.count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    out.pointPos = exponent + 1;
}

void stripTrailingZeros(Decimal &d)
{
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

// How many significant digits to keep of a value whose first digit sits at `pointPos`:
// `precision` digits, and in the fixed format no more than `decimals` decimals.
int digitsToKeep(bool fixed, int precision, int decimals, int pointPos)
{
    return fixed ? std::min(precision, pointPos + decimals) : precision;
}

enum class Rounding { Done, NeedExactDigits };

// Rounds d to `keep` significant digits, halves away from zero. When the digits are only a
// rounded prefix of the exact value ("exact" false), a 5 followed by nothing but zeros
// cannot tell a true half from a value just below or above it.
Rounding roundTo(Decimal &d, int keep, bool exact)
{
    if (keep >= d.count) {
        stripTrailingZeros(d);
        return Rounding::Done;
    }
    if (keep < 0) {
        d.count = 0;
        return Rounding::Done;
    }
    bool up = d.digits[keep] > '5';
    if (d.digits[keep] == '5') {
        const char *rest = d.digits + keep + 1;
        const char *end = d.digits + d.count;
        up = std::find_if(rest, end, [](char c) { return c != '0'; }) != end;
        if (!up && !exact)
            return Rounding::NeedExactDigits;
        up = true;
    }
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            --i;
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.pointPos;
        } else {
            ++d.digits[i];
            d.count = i + 1;
        }
    }
    stripTrailingZeros(d);
    return Rounding::Done;
}

// |value| (finite, non-zero) rounded to `precision` significant digits, in the fixed
// format also to at most `decimals` decimals. Trailing zeros are dropped; no digits left
// means the value rounded to zero.
void roundedDecimal(double value, bool fixed, int precision, int decimals, Decimal &d)
{
    value = std::fabs(value);
    // With at most 15 significant digits kept, decimals of that length are spaced wider
    // than adjacent normal doubles, so a shortest round-trip form that already fits is the
    // correctly rounded result. Denormals are spaced too widely for that.
    if (value >= std::numeric_limits<double>::min()) {
        toDecimal(value, -1, d);
        const int keep = digitsToKeep(fixed, precision, decimals, d.pointPos);
        if (d.count <= keep && keep <= 15) {
            stripTrailingZeros(d);
            return;
        }
    }
    toDecimal(value, 40, d);
    if (roundTo(d, digitsToKeep(fixed, precision, decimals, d.pointPos), false) == Rounding::Done)
        return;
    // Possibly an exact half: decide from the complete expansion.
    toDecimal(value, 770, d);
    roundTo(d, digitsToKeep(fixed, precision, decimals, d.pointPos), true);
}

using TextBuffer = QVarLengthArray<char16_t, 64>;

void appendAscii(TextBuffer &out, const char *text, int length)
{
    for (int i = 0; i < length; ++i)
        out.append(char16_t(text[i]));
}

void appendZeros(TextBuffer &out, int count)
{
    for (int i = 0; i < count; ++i)
        out.append(u'0');
}

QString toQString(const TextBuffer &text)
{
    return QString(reinterpret_cast<const QChar *>(text.constData()), int(text.size()));
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString generalFormatText(double value, int precision, char16_t separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    Decimal d;
    roundedDecimal(value, false, precision, 0, d);
    TextBuffer out;
    if (value < 0)
        out.append(u'-');
    // Plain notation for 0.0001 <= |rounded value| < 10^precision.
    if (d.pointPos >= -3 && d.pointPos <= precision) {
        if (d.pointPos <= 0) {
            out.append(u'0');
            out.append(separator);
            appendZeros(out, -d.pointPos);
            appendAscii(out, d.digits, d.count);
        } else if (d.count <= d.pointPos) {
            appendAscii(out, d.digits, d.count);
            appendZeros(out, d.pointPos - d.count);
        } else {
            appendAscii(out, d.digits, d.pointPos);
            out.append(separator);
            appendAscii(out, d.digits + d.pointPos, d.count - d.pointPos);
        }
    } else {
        out.append(char16_t(d.digits[0]));
        if (d.count > 1) {
            out.append(separator);
            appendAscii(out, d.digits + 1, d.count - 1);
        }
        out.append(u'E');
        char exponent[8];
        const std::to_chars_result r = std::to_chars(exponent, exponent + sizeof exponent,
                                                     d.pointPos - 1);
        appendAscii(out, exponent, int(r.ptr - exponent));
    }
    return toQString(out);
}

// The common case, exactly and without digit strings: a value with no more than
// precision - decimals integer digits is |value| * 10^decimals rounded to an integer, halves
// away from zero. The product is split into its rounded part and its exact error (fma), so
// a true half is told from a near one. False when the value is outside this case.
bool fixedFormatFast(double value, int precision, int decimals, char16_t separator, QString &text)
{
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (precision > 15 || decimals > precision)
        return false;
    const double magnitude = std::fabs(value);
    if (!(magnitude < powers[precision - decimals]))
        return false;
    const double scale = powers[decimals];
    const double product = magnitude * scale;         // below 10^15 < 2^52
    const double error = std::fma(magnitude, scale, -product); // exact: product + error
    const double whole = std::floor(product);
    const double fraction = product - whole;          // exact
    std::uint64_t scaled = std::uint64_t(whole);
    if (fraction > 0.5 || (fraction == 0.5 && error >= 0))
        ++scaled;

    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, scaled);
    const int count = int(r.ptr - digits);
    TextBuffer out;
    if (value < 0 && scaled != 0)
        out.append(u'-');
    const int integerDigits = count - decimals;
    if (integerDigits <= 0)
        out.append(u'0');
    else
        appendAscii(out, digits, integerDigits);
    if (decimals > 0) {
        out.append(separator);
        appendZeros(out, std::max(0, -integerDigits));
        appendAscii(out, digits + std::max(0, integerDigits), count - std::max(0, integerDigits));
    }
    text = toQString(out);
    return true;
}

QString fixedFormatText(double value, int precision, int decimals, char16_t separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    QString fast;
    if (fixedFormatFast(value, precision, decimals, separator, fast))
        return fast;
    Decimal d;
    if (value != 0) {
        roundedDecimal(value, true, precision, decimals, d);
        if (d.pointPos > precision)
            return generalFormatText(value, precision, separator);
    }
    TextBuffer out;
    if (d.count == 0) {
        out.append(u'0');
    } else {
        if (value < 0)
            out.append(u'-');
        if (d.pointPos <= 0) {
            out.append(u'0');
        } else {
            const int integerDigits = std::min(d.count, d.pointPos);
            appendAscii(out, d.digits, integerDigits);
            appendZeros(out, d.pointPos - integerDigits);
        }
    }
    if (decimals > 0) {
        out.append(separator);
        // Decimal positions 1..decimals: leading zeros, the kept digits, padding zeros.
        int written = 0;
        if (d.count > 0) {
            const int leadingZeros = std::min(decimals, std::max(0, -d.pointPos));
            appendZeros(out, leadingZeros);
            written = leadingZeros;
            const int first = std::max(0, d.pointPos);
            if (d.count > first) {
                appendAscii(out, d.digits + first, d.count - first);
                written += d.count - first;
            }
        }
        appendZeros(out, decimals - written);
    }
    return toQString(out);
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Moves p past leading blanks and an optional sign; true for a minus.
bool skipBlanksAndSign(const QChar *&p, const QChar *end)
{
    while (p != end && *p == u' ')
        ++p;
    if (p != end && (*p == u'+' || *p == u'-'))
        return *p++ == u'-';
    return false;
}

[[noreturn]] void throwNotAFloat(QStringView text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

[[noreturn]] void throwNotAnInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
}

} // namespace

QChar DecimalSeparator()
{
    const char16_t pinned = pinnedSeparator.load(std::memory_order_relaxed);
    if (pinned != 0)
        return QChar(pinned);
    char16_t separator = localeSeparator.load(std::memory_order_relaxed);
    if (separator == 0) {
        const QString point = QLocale::system().decimalPoint();
        separator = point.isEmpty() ? u'.' : point.at(0).unicode();
        localeSeparator.store(separator, std::memory_order_relaxed);
    }
    return QChar(separator);
}

void localeChanged()
{
    localeSeparator.store(0, std::memory_order_relaxed);
}

void setDecimalSeparator(QChar separator)
{
    pinnedSeparator.store(separator.unicode(), std::memory_order_relaxed);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    // Beyond 40 significant digits the rounding digits run out; nothing asks for that many.
    precision = std::clamp(precision, 1, 40);
    const char16_t separator = DecimalSeparator().unicode();
    if (format == ffFixed)
        return fixedFormatText(value, precision, std::max(digits, 0), separator);
    return generalFormatText(value, precision, separator);
}

QString FloatToStr(double value)
{
    return generalFormatText(value, 15, DecimalSeparator().unicode());
}

QString IntToStr(int value)
{
    return QString::number(value);
}

IntText::IntText(int value)
{
    char digits[12];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    for (const char *p = digits; p != r.ptr; ++p)
        m_chars[m_length++] = char16_t(*p);
}

double StrToFloat(const QString &text)
{
    return StrToFloat(QStringView(text));
}

double StrToFloat(QStringView text)
{
    const QChar separator = DecimalSeparator();
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const bool negative = skipBlanksAndSign(p, end);

    // The mantissa's significant digits (leading zeros dropped) and the power of ten of
    // the first of them, kept in 64 bits so no digit or exponent count can overflow.
    QVarLengthArray<char, 64> digits;
    std::int64_t firstDigitPower = 0; // the first significant digit is d × 10^(this - 1)
    bool sawDigit = false;
    bool sawSeparator = false;
    for (; p != end; ++p) {
        if (isAsciiDigit(*p)) {
            sawDigit = true;
            const char c = char(p->unicode());
            if (!digits.isEmpty() || c != '0') {
                digits.append(c);
                if (!sawSeparator)
                    ++firstDigitPower;
            } else if (sawSeparator) {
                --firstDigitPower;
            }
        } else if (*p == separator && !sawSeparator) {
            sawSeparator = true;
        } else {
            break;
        }
    }
    if (!sawDigit && !sawSeparator)
        throwNotAFloat(text);

    std::int64_t exponent = 0;
    if (p != end && (*p == u'e' || *p == u'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == u'+' || *p == u'-')) {
            negativeExponent = *p == u'-';
            ++p;
        }
        // Past a billion the value is zero or beyond any double whatever the mantissa.
        for (; p != end && isAsciiDigit(*p); ++p)
            exponent = std::min<std::int64_t>(exponent * 10 + (p->unicode() - u'0'),
                                              1000000000);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (p != end && *p == u' ')
        ++p;
    if (p != end)
        throwNotAFloat(text);

    if (digits.isEmpty())
        return negative ? -0.0 : 0.0;

    // At most 15 digits make an integer below 2^53 and powers of ten up to 10^22 are exact
    // doubles, so one multiplication or division rounds once: the correctly rounded value,
    // as the general path below finds it, without the text round trip.
    static const double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::int64_t scale = firstDigitPower + exponent - digits.size();
    if (digits.size() <= 15 && scale >= -22 && scale <= 22) {
        std::int64_t mantissa = 0;
        for (char c : digits)
            mantissa = mantissa * 10 + (c - '0');
        const double value = scale >= 0 ? double(mantissa) * exactPowers[scale]
                                        : double(mantissa) / exactPowers[-scale];
        return negative ? -value : value;
    }

    // Normalized as d.ddd...e<power>; a power this far out overflows or underflows anyway.
    const std::int64_t power =
        std::clamp<std::int64_t>(firstDigitPower - 1 + exponent, -99999, 99999);
    QVarLengthArray<char, 96> normalized;
    normalized.append(digits[0]);
    normalized.append('.');
    normalized.append(digits.constData() + 1, digits.size() - 1);
    char powerText[16] = {'e'};
    const std::to_chars_result written =
        std::to_chars(powerText + 1, powerText + sizeof powerText, power);
    normalized.append(powerText, written.ptr - powerText);

    double value = 0;
    const std::from_chars_result r =
        std::from_chars(normalized.constData(), normalized.constData() + normalized.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Reported for overflow and for underflow to zero alike.
        if (power >= 0)
            throwNotAFloat(text);
        value = 0;
    } else if (r.ec != std::errc() || std::isinf(value)) {
        throwNotAFloat(text);
    }
    return negative ? -value : value;
}

int StrToInt(const QString &text)
{
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const bool negative = skipBlanksAndSign(p, end);
    if (p == end)
        throwNotAnInteger(text);
    // Stops growing just past the 32-bit range, so any number of digits is safe.
    std::int64_t magnitude = 0;
    for (; p != end; ++p) {
        if (!isAsciiDigit(*p))
            throwNotAnInteger(text);
        magnitude = std::min<std::int64_t>(magnitude * 10 + (p->unicode() - u'0'),
                                           std::int64_t(1) << 32);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        throwNotAnInteger(text);
    return int(value);
}
