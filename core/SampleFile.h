#pragma once
// The text files of both programs, over byte buffers: Dromb_9's value list (one cell text per
// line) and Dromb_10's pair file (X text, TAB, Y text per line). Written in Windows-1251 with
// each line ending in CR LF. Read as a stream of tokens, lines playing no part: every CR is
// dropped wherever it stands (so CR between two characters joins them), a byte 0x1A ends the
// data, the bytes 0x09 to 0x0D and 0x20 separate tokens and every other byte belongs to one.
#include <QByteArray>
#include <QString>
#include <QStringView>

class TokenStream {
public:
    // Takes the bytes over; passed a file's bytes as they are read, it holds no second copy.
    explicit TokenStream(QByteArray bytes);

    // How many tokens the data holds.
    qsizetype count() const { return m_count; }
    // The next token's text, whole whatever its length, decoded from 1251; the empty text
    // once every token has been read. It stays valid until the next call.
    QStringView next();

private:
    QByteArray m_bytes; // up to the first 0x1A
    qsizetype m_pos = 0;
    qsizetype m_count = 0;
    QString m_text; // the last token's text, its memory reused from token to token
};

// The data rows an import fills from `tokens` tokens taken `perRow` to a row: a part row
// counts, and a file without any token still gives one row.
qsizetype importRowCount(qsizetype tokens, int perRow);

class SampleFileWriter {
public:
    // One line: the text, CR LF.
    void writeLine(QStringView text);
    // One line: the X text, TAB, the Y text, CR LF.
    void writeLine(QStringView x, QStringView y);
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
