#pragma once
// An import of any bytes, `perRow` tokens to a row (1: Dromb_9's value list; 2: Dromb_10's
// pair file, X then Y), as the programs fill their grids: importRowCount rows, each cell the
// token stream's next text. Checked against the file format worked out independently: the
// data ends at the first 0x1A, every CR is dropped, the bytes 0x09 to 0x0C and 0x20 separate
// tokens, and each token is decoded by Qt's own Windows-1251 decoder. Every cell must be the
// next whole token, a cell past the last token empty, and the row count the tokens taken
// `perRow` to a row (one row for none).
#include "core/SampleFile.h"
#include "fuzz/FuzzSupport.h"

#include <QByteArray>
#include <QList>
#include <QStringDecoder>

inline QList<QString> expectedTokens(const std::uint8_t *data, std::size_t size)
{
    QStringDecoder cp1251("windows-1251");
    FUZZ_CHECK(cp1251.isValid(), QStringLiteral("no windows-1251 decoder"));
    QList<QString> tokens;
    QByteArray token;
    auto endToken = [&] {
        if (!token.isEmpty())
            tokens.append(cp1251.decode(token));
        token.clear();
    };
    for (std::size_t i = 0; i < size && data[i] != 0x1a; ++i) {
        const std::uint8_t b = data[i];
        if (b == '\r')
            continue;
        if (b == ' ' || (b >= 0x09 && b <= 0x0c))
            endToken();
        else
            token.append(char(b));
    }
    endToken();
    return tokens;
}

inline void checkImport(const std::uint8_t *data, std::size_t size, int perRow)
{
    const QList<QString> tokens = expectedTokens(data, size);
    TokenStream stream(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    FUZZ_CHECK(stream.count() == tokens.size(),
               QStringLiteral("%1 tokens counted, %2 in the data")
                   .arg(QString::number(stream.count()), QString::number(tokens.size())));
    const qsizetype rows = importRowCount(stream.count(), perRow);
    FUZZ_CHECK(rows == (tokens.isEmpty() ? 1 : (tokens.size() + perRow - 1) / perRow),
               QStringLiteral("%1 rows for %2 tokens")
                   .arg(QString::number(rows), QString::number(tokens.size())));
    qsizetype next = 0;
    for (qsizetype row = 0; row < rows; ++row) {
        for (int cell = 0; cell < perRow; ++cell, ++next) {
            const QString text = stream.next().toString();
            const QString expected = next < tokens.size() ? tokens[next] : QString();
            FUZZ_CHECK(text == expected,
                       QStringLiteral("row %1 cell %2: \"%3\", expected \"%4\"")
                           .arg(QString::number(row), QString::number(cell), text, expected));
        }
    }
    FUZZ_CHECK(stream.next().isEmpty(), QStringLiteral("a token left after the last row"));
}
