#pragma once
// What every fuzz target shares: a check that aborts, so libFuzzer keeps the input as a
// crasher, and the texts the fuzz bytes stand for.
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The text with every character outside printable ASCII as \uXXXX, for a readable report.
inline QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            out.append(char(c.unicode()));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(c.unicode()));
            out.append(code);
        }
    }
    return out;
}

[[noreturn]] inline void fuzzCheckFailed(const char *condition, const QString &detail)
{
    std::fprintf(stderr, "check failed: %s\n  %s\n", condition, escaped(detail).constData());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                      \
    do {                                                                                   \
        if (!(condition))                                                                  \
            fuzzCheckFailed(#condition, detail);                                           \
    } while (0)

// The bytes read as UTF-8 (a bad sequence becomes U+FFFD) and as UTF-16 in the machine's
// byte order (lone surrogates and all), an odd last byte dropped.
inline std::array<QString, 2> textsOf(const std::uint8_t *data, std::size_t size)
{
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(utf16.data(), data, size / 2 * 2); // the bytes need not be aligned
    return {QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)), utf16};
}

// Runs `check(text, separator)` on each text the bytes stand for, under a decimal comma and
// under a decimal point.
template <class Check>
void checkTextsUnderBothSeparators(const std::uint8_t *data, std::size_t size, Check check)
{
    for (const QString &text : textsOf(data, size)) {
        check(text, u',');
        check(text, u'.');
    }
}
