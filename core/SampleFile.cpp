/*
 * Reads and writes the Windows-1251 sample files. The constructor cuts the data at the first 0x1A
 * and counts its tokens, next() then walks them from a shared position, and the writer appends
 * each text and ends every line with CR LF.
 */
#include "core/SampleFile.h"

#include "core/CodePage1251.h"

#include <cstring>
#include <utility>

namespace {

bool isSeparator(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\f'); // CR (0x0D) is dropped, not a separator
}

} // namespace

TokenStream::TokenStream(QByteArray bytes) : m_bytes(std::move(bytes))
{
    if (const qsizetype end = m_bytes.indexOf('\x1a'); end >= 0)
        m_bytes.truncate(end);
    bool inToken = false;
    for (char c : std::as_const(m_bytes)) {
        if (isSeparator(c)) {
            inToken = false;
        } else if (c != '\r' && !inToken) {
            inToken = true;
            ++m_count;
        }
    }
}

QStringView TokenStream::next()
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    while (m_pos < size && (isSeparator(data[m_pos]) || data[m_pos] == '\r'))
        ++m_pos;
    const qsizetype begin = m_pos;
    while (m_pos < size && !isSeparator(data[m_pos]))
        ++m_pos;
    // A CR LF line end leaves a CR at the token's end; a CR inside is dropped as well.
    qsizetype end = m_pos;
    while (end > begin && data[end - 1] == '\r')
        --end;
    // Sized to the raw byte span first, one UTF-16 unit per byte, then truncated once the CRs
    // inside are skipped.
    m_text.resize(end - begin);
    char16_t *out = reinterpret_cast<char16_t *>(m_text.data());
    qsizetype length = 0;
    for (qsizetype i = begin; i < end; ++i)
        if (data[i] != '\r')
            out[length++] = cp1251Character(data[i]);
    m_text.truncate(length);
    return m_text;
}

qsizetype importRowCount(qsizetype tokens, int perRow)
{
    // This rounds up, so a part row counts: 5 tokens at 2 per row give (5 + 1) / 2 = 3 rows.
    return tokens == 0 ? 1 : (tokens + perRow - 1) / perRow;
}

void SampleFileWriter::writeLine(QStringView text)
{
    appendCp1251(m_bytes, text);
    m_bytes.append("\r\n", 2);
}

void SampleFileWriter::writeLine(QStringView x, QStringView y)
{
    appendCp1251(m_bytes, x);
    m_bytes.append('\t');
    appendCp1251(m_bytes, y);
    m_bytes.append("\r\n", 2);
}
