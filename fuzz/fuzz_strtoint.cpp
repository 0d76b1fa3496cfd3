// StrToInt on any text: the fuzz bytes read as UTF-8 and as UTF-16, under a decimal comma
// and a decimal point (which must make no difference). It returns for [blanks][+|-]digits
// (blanks are spaces, digits ASCII) in the 32-bit range, and then that number; any other
// text throws EConvertError naming it.
#include "core/Exceptions.h"
#include "core/NumberText.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// The number the text stands for, held just past the 32-bit range, or nothing when the
// text is outside the grammar.
std::optional<std::int64_t> integerOf(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == n)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > std::int64_t(1) << 40)
            magnitude = std::int64_t(1) << 40;
    }
    return negative ? -magnitude : magnitude;
}

void check(const QString &text, QChar separator)
{
    setDecimalSeparator(separator);
    const std::optional<std::int64_t> expected = integerOf(text);
    const bool valid = expected && *expected >= std::numeric_limits<std::int32_t>::min()
        && *expected <= std::numeric_limits<std::int32_t>::max();
    try {
        const int value = StrToInt(text);
        FUZZ_CHECK(valid, QStringLiteral("accepted: ") + text);
        FUZZ_CHECK(value == *expected, QStringLiteral("%1 read as %2").arg(text, QString::number(value)));
    } catch (const EConvertError &e) {
        FUZZ_CHECK(!valid, QStringLiteral("rejected: ") + text);
        FUZZ_CHECK(e.Message() == QStringLiteral("''%1'' is not a valid integer value").arg(text),
                   e.Message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkTextsUnderBothSeparators(data, size, check);
    return 0;
}
