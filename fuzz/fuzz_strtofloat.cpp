// StrToFloat on any text, under a decimal comma and a decimal point. It returns for
// [blanks][+|-]mantissa[E[+|-][digits]][blanks] (blanks are spaces; the mantissa ASCII
// digits with at most one separator, not empty) when the value is within a double, and then
// exactly the value the C library reads from the same number written with a point. Any
// other text throws EConvertError naming it.
#include "core/Exceptions.h"
#include "core/NumberText.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool isDigit(const QString &text, qsizetype i)
{
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

// The number for strtod, or nothing when the text is outside the grammar.
std::optional<std::string> plainNumber(const QString &text, QChar separator)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    std::string out;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        out += char(text[i++].unicode());
    out += '0'; // so that ",5" and "," read as 0.5 and 0.
    bool mantissa = false;
    for (; isDigit(text, i); ++i, mantissa = true)
        out += char(text[i].unicode());
    if (i < n && text[i] == separator) {
        out += '.';
        mantissa = true;
        for (++i; isDigit(text, i); ++i)
            out += char(text[i].unicode());
    }
    if (!mantissa)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        std::string exponent = "e";
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            exponent += char(text[i++].unicode());
        bool digits = false;
        for (; isDigit(text, i); ++i, digits = true)
            exponent += char(text[i].unicode());
        if (digits) // "1e" and "1e+" read as 1
            out += exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return out;
}

void check(const QString &text, QChar separator)
{
    setDecimalSeparator(separator);
    const std::optional<std::string> plain = plainNumber(text, separator);
    const double expected = plain ? std::strtod(plain->c_str(), nullptr) : 0;
    const bool valid = plain && std::isfinite(expected);
    try {
        const double value = StrToFloat(text);
        FUZZ_CHECK(valid, QStringLiteral("accepted: ") + text);
        FUZZ_CHECK(value == expected && std::signbit(value) == std::signbit(expected),
                   QStringLiteral("%1 read as %2, expected %3")
                       .arg(text, QString::number(value, 'g', 17),
                            QString::number(expected, 'g', 17)));
    } catch (const EConvertError &e) {
        FUZZ_CHECK(!valid, QStringLiteral("rejected: ") + text);
        FUZZ_CHECK(e.Message() == QStringLiteral("'%1' is not a valid floating point value").arg(text),
                   e.Message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkTextsUnderBothSeparators(data, size, check);
    return 0;
}
