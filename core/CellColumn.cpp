#include "core/CellColumn.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>

namespace {

// A leaf with more runs is split in two. Small enough that a write into the middle of a
// leaf moves about a kilobyte; large enough that a leaf's own bookkeeping is small beside it.
constexpr size_t MaxRuns = 128;
// One past the last row.
constexpr qint64 RowLimit = qint64(INT_MAX) + 1;
// Texts of a leaf no run refers to any more are dropped once they outweigh the live ones.
constexpr std::uint32_t MinDeadBytes = 64;
constexpr std::uint32_t MinDeadWide = 8;

struct RowDigits {
    char text[12];
    int size;
};

RowDigits digitsOf(int row)
{
    RowDigits digits;
    digits.size = int(std::to_chars(digits.text, digits.text + sizeof digits.text, row).ptr - digits.text);
    return digits;
}

int digitCount(int row)
{
    int count = 1;
    for (std::int64_t limit = 10; limit <= row; limit *= 10)
        ++count;
    return count;
}

// Whether `digits` is `row` written in decimal, without leading zeros.
bool spellsRow(QStringView digits, int row)
{
    if (digits.size() > 1 && digits[0] == u'0')
        return false;
    std::int64_t value = 0;
    for (QChar c : digits) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value == row;
}

} // namespace

CellColumn::Content CellColumn::classify(int row, QStringView text)
{
    if (text.isEmpty())
        return {Empty, text};
    const qsizetype size = text.size();
    const int digits = digitCount(row);
    if (size == digits && spellsRow(text, row))
        return {Number, text};
    if (size == digits + 2 && text[0] == u' ' && text[1] == u' ' && spellsRow(text.mid(2), row))
        return {PaddedNumber, text};
    if (size <= 255 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; }))
        return {Narrow, text};
    return {Wide, text};
}

void CellColumn::seek(int row) const
{
    if (!m_placed || row < m_leaf->first || row >= m_leafEnd) {
        ++m_searches;
        m_leaf = std::prev(m_leaves.upper_bound(row));
        const auto next = std::next(m_leaf);
        m_leafEnd = next == m_leaves.end() ? RowLimit : next->first;
        m_placed = true;
        m_run = 0;
    }
    const std::vector<Run> &runs = m_leaf->second.runs;
    // Reading or writing rows in order finds the row in the run of the last access or the next.
    if (m_run < runs.size() && runs[m_run].start <= row) {
        if (row < runEnd(m_run))
            return;
        if (m_run + 1 < runs.size() && row < runEnd(m_run + 1)) {
            ++m_run;
            return;
        }
    }
    ++m_searches;
    const auto after = std::upper_bound(runs.begin(), runs.end(), row,
                                        [](int r, const Run &run) { return r < run.start; });
    m_run = size_t(after - runs.begin()) - 1;
}

qint64 CellColumn::runEnd(size_t run) const
{
    const std::vector<Run> &runs = m_leaf->second.runs;
    return run + 1 < runs.size() ? runs[run + 1].start : m_leafEnd;
}

QString CellColumn::text(int row) const
{
    if (m_leaves.empty() || row < 0)
        return QString();
    seek(row);
    const Leaf &leaf = m_leaf->second;
    const std::uint32_t code = leaf.runs[m_run].code;
    switch (kindOf(code)) {
    case Number:
        return QString::number(row);
    case PaddedNumber:
        return QStringLiteral("  ") + QString::number(row);
    case Narrow: {
        const char *bytes = leaf.bytes.data() + placeOf(code);
        return QString::fromLatin1(bytes + 1, static_cast<unsigned char>(*bytes));
    }
    case Wide:
        return leaf.wide[placeOf(code)];
    case Empty:
        break;
    }
    return QString();
}

QStringView CellColumn::view(int row) const
{
    if (m_leaves.empty() || row < 0)
        return QStringView();
    seek(row);
    const Leaf &leaf = m_leaf->second;
    const std::uint32_t code = leaf.runs[m_run].code;
    m_buffer.clear();
    switch (kindOf(code)) {
    case Number:
    case PaddedNumber: {
        if (kindOf(code) == PaddedNumber) {
            m_buffer.append(u' ');
            m_buffer.append(u' ');
        }
        const RowDigits digits = digitsOf(row);
        for (int i = 0; i < digits.size; ++i)
            m_buffer.append(char16_t(digits.text[i]));
        break;
    }
    case Narrow: {
        const char *bytes = leaf.bytes.data() + placeOf(code);
        const int size = static_cast<unsigned char>(*bytes);
        for (int i = 1; i <= size; ++i)
            m_buffer.append(char16_t(static_cast<unsigned char>(bytes[i])));
        break;
    }
    case Wide:
        return leaf.wide[placeOf(code)];
    case Empty:
        return QStringView();
    }
    return QStringView(m_buffer.constData(), m_buffer.size());
}

qsizetype CellColumn::storageBytes() const
{
    // A leaf's map node: the tree's three links and colour, then the first row and the leaf.
    constexpr size_t NodeBytes = 4 * sizeof(void *) + sizeof(Leaves::value_type);
    size_t total = 0;
    for (const auto &entry : m_leaves) {
        const Leaf &leaf = entry.second;
        total += NodeBytes + leaf.runs.capacity() * sizeof(Run) + leaf.bytes.capacity()
                 + leaf.wide.capacity() * sizeof(QString);
        for (const QString &text : leaf.wide)
            total += size_t(text.capacity()) * sizeof(QChar);
    }
    return qsizetype(total);
}

bool CellColumn::sameContent(const Leaf &leaf, std::uint32_t code, const Content &content)
{
    if (kindOf(code) != content.kind)
        return false;
    if (content.kind == Narrow) {
        const char *bytes = leaf.bytes.data() + placeOf(code);
        const qsizetype size = static_cast<unsigned char>(*bytes);
        if (size != content.text.size())
            return false;
        for (qsizetype i = 0; i < size; ++i)
            if (char16_t(static_cast<unsigned char>(bytes[i + 1])) != content.text[i].unicode())
                return false;
        return true;
    }
    if (content.kind == Wide)
        return leaf.wide[placeOf(code)] == content.text;
    return true;
}

bool CellColumn::sameRuns(const Leaf &a, std::uint32_t codeA, const Leaf &b, std::uint32_t codeB)
{
    if (kindOf(codeA) != kindOf(codeB))
        return false;
    if (kindOf(codeA) == Narrow) {
        const char *textA = a.bytes.data() + placeOf(codeA);
        const char *textB = b.bytes.data() + placeOf(codeB);
        return *textA == *textB && std::equal(textA + 1, textA + 1 + static_cast<unsigned char>(*textA), textB + 1);
    }
    if (kindOf(codeA) == Wide)
        return a.wide[placeOf(codeA)] == b.wide[placeOf(codeB)];
    return true;
}

std::uint32_t CellColumn::store(Leaf &leaf, const Content &content)
{
    if (content.kind == Narrow) {
        const size_t place = leaf.bytes.size();
        leaf.bytes.resize(place + 1 + size_t(content.text.size()));
        char *out = leaf.bytes.data() + place;
        *out++ = char(content.text.size());
        for (QChar c : content.text)
            *out++ = char(c.unicode());
        return Narrow | std::uint32_t(place) << 3;
    }
    if (content.kind == Wide) {
        leaf.wide.push_back(content.text.toString());
        return Wide | std::uint32_t(leaf.wide.size() - 1) << 3;
    }
    return content.kind;
}

std::uint32_t CellColumn::copyText(Leaf &to, const Leaf &from, std::uint32_t code)
{
    if (kindOf(code) == Narrow) {
        // `to` may be `from`: the bytes are taken before they can move.
        const char *bytes = from.bytes.data() + placeOf(code);
        const size_t size = 1 + static_cast<unsigned char>(*bytes);
        char copy[256];
        std::copy(bytes, bytes + size, copy);
        const size_t place = to.bytes.size();
        to.bytes.insert(to.bytes.end(), copy, copy + size);
        return Narrow | std::uint32_t(place) << 3;
    }
    if (kindOf(code) == Wide) {
        QString copy = from.wide[placeOf(code)];
        to.wide.push_back(std::move(copy));
        return Wide | std::uint32_t(to.wide.size() - 1) << 3;
    }
    return code;
}

void CellColumn::release(Leaf &leaf, std::uint32_t code)
{
    if (kindOf(code) == Narrow) {
        leaf.deadBytes += 1 + static_cast<unsigned char>(leaf.bytes[placeOf(code)]);
    } else if (kindOf(code) == Wide) {
        leaf.wide[placeOf(code)] = QString();
        ++leaf.deadWide;
    }
}

void CellColumn::compactIfWasteful(Leaf &leaf)
{
    if ((leaf.deadBytes >= MinDeadBytes && 2 * size_t(leaf.deadBytes) > leaf.bytes.size())
        || (leaf.deadWide >= MinDeadWide && 2 * size_t(leaf.deadWide) > leaf.wide.size()))
        compact(leaf);
}

// Keeps only the texts the runs refer to, in run order, in storage of their exact size.
void CellColumn::compact(Leaf &leaf)
{
    size_t byteCount = 0, wideCount = 0;
    for (const Run &run : leaf.runs) {
        if (kindOf(run.code) == Narrow)
            byteCount += 1 + static_cast<unsigned char>(leaf.bytes[placeOf(run.code)]);
        else if (kindOf(run.code) == Wide)
            ++wideCount;
    }
    std::vector<char> bytes;
    bytes.reserve(byteCount);
    std::vector<QString> wide;
    wide.reserve(wideCount);
    for (Run &run : leaf.runs) {
        if (kindOf(run.code) == Narrow) {
            const char *text = leaf.bytes.data() + placeOf(run.code);
            const std::uint32_t place = std::uint32_t(bytes.size());
            bytes.insert(bytes.end(), text, text + 1 + static_cast<unsigned char>(*text));
            run.code = Narrow | place << 3;
        } else if (kindOf(run.code) == Wide) {
            // Every run owns its text, so it can be moved.
            wide.push_back(std::move(leaf.wide[placeOf(run.code)]));
            run.code = Wide | std::uint32_t(wide.size() - 1) << 3;
        }
    }
    leaf.bytes.swap(bytes);
    leaf.wide.swap(wide);
    leaf.deadBytes = leaf.deadWide = 0;
}

bool CellColumn::setText(int row, QStringView text)
{
    if (row < 0)
        return false;
    const Content content = classify(row, text);
    if (m_leaves.empty()) {
        if (content.kind == Empty)
            return false;
        m_leaves[0].runs.push_back(Run{0, Empty});
        m_placed = false;
    }
    seek(row);
    Leaf &leaf = cursorLeaf();
    std::vector<Run> &runs = leaf.runs;
    const size_t i = m_run;
    const std::uint32_t old = runs[i].code;
    if (sameContent(leaf, old, content))
        return false;

    // The row's run [start, end) loses the row; the row joins a neighbouring run that holds
    // the same content, or becomes a run of its own.
    const qint64 start = runs[i].start, end = runEnd(i);
    const bool joinPrevious = row == start && i > 0 && sameContent(leaf, runs[i - 1].code, content);
    const bool joinNext = qint64(row) + 1 == end && i + 1 < runs.size() && sameContent(leaf, runs[i + 1].code, content);
    if (row == start && qint64(row) + 1 == end) {
        release(leaf, old);
        if (joinPrevious && joinNext) {
            release(leaf, runs[i + 1].code);
            runs.erase(runs.begin() + std::ptrdiff_t(i), runs.begin() + std::ptrdiff_t(i) + 2);
            m_run = i - 1;
        } else if (joinPrevious) {
            runs.erase(runs.begin() + std::ptrdiff_t(i));
            m_run = i - 1;
        } else if (joinNext) {
            runs.erase(runs.begin() + std::ptrdiff_t(i));
            runs[i].start = row;
        } else {
            runs[i].code = store(leaf, content);
        }
    } else if (row == start) {
        if (joinPrevious) {
            runs[i].start = row + 1;
            m_run = i - 1;
        } else {
            // The rest of the run moves behind; at a leaf's end, where rows written in order
            // arrive, that is an append.
            const std::uint32_t code = store(leaf, content);
            runs.insert(runs.begin() + std::ptrdiff_t(i) + 1, Run{row + 1, old});
            runs[i].code = code;
        }
    } else if (qint64(row) + 1 == end) {
        if (joinNext) {
            runs[i + 1].start = row;
        } else {
            const std::uint32_t code = store(leaf, content);
            runs.insert(runs.begin() + std::ptrdiff_t(i) + 1, Run{row, code});
        }
        m_run = i + 1;
    } else {
        // The rows after this one keep the old content in a run of their own.
        const std::uint32_t rest = copyText(leaf, leaf, old);
        const std::uint32_t code = store(leaf, content);
        const Run added[] = {Run{row, code}, Run{row + 1, rest}};
        runs.insert(runs.begin() + std::ptrdiff_t(i) + 1, std::begin(added), std::end(added));
        m_run = i + 1;
    }

    if (runs.size() > MaxRuns)
        splitLeaf();
    else
        compactIfWasteful(leaf);
    if (m_placed && m_run + 1 == runs.size())
        absorbLeaves();
    return true;
}

// The cursor's leaf has too many runs: its later runs move into a new leaf.
void CellColumn::splitLeaf()
{
    Leaf &leaf = cursorLeaf();
    const size_t count = leaf.runs.size();
    // Writing rows in order adds runs at a leaf's end: the full leaf then keeps all but the
    // last two and is left at its exact size, while the new leaf gets room to fill. Anywhere
    // else the leaf is halved.
    const bool appending = m_run + 2 >= count;
    const size_t at = appending ? count - 2 : count / 2;
    Leaf next;
    if (appending) {
        next.runs.reserve(MaxRuns + 1);
        next.bytes.reserve(leaf.bytes.size());
    }
    next.runs.assign(leaf.runs.begin() + std::ptrdiff_t(at), leaf.runs.end());
    for (Run &run : next.runs) {
        const std::uint32_t code = run.code;
        run.code = copyText(next, leaf, code);
        release(leaf, code);
    }
    leaf.runs.erase(leaf.runs.begin() + std::ptrdiff_t(at), leaf.runs.end());
    // Texts behind the last one still referred to are dropped right away: in order, those
    // are the ones that moved.
    size_t liveEnd = 0;
    for (const Run &run : leaf.runs)
        if (kindOf(run.code) == Narrow)
            liveEnd = std::max<size_t>(liveEnd, placeOf(run.code) + 1
                                                    + static_cast<unsigned char>(leaf.bytes[placeOf(run.code)]));
    leaf.deadBytes -= std::uint32_t(leaf.bytes.size() - liveEnd);
    leaf.bytes.resize(liveEnd);
    compactIfWasteful(leaf);
    leaf.runs.shrink_to_fit();
    leaf.bytes.shrink_to_fit();
    leaf.wide.shrink_to_fit();
    const int first = next.runs.front().start;
    m_leaves.emplace_hint(std::next(m_leaf), first, std::move(next));
    m_placed = false;
}

// A write changed the last run of the cursor's leaf. The leaf goes when it is down to one
// run continuing the previous leaf's last run; the next leaf goes when it is one run
// continuing the last run before it, whether this leaf's or, once this one went, the
// previous one's; and a column left with nothing but empty cells lets go of its last leaf.
void CellColumn::absorbLeaves()
{
    // Whether `later`, the leaf after `earlier`, is one run going on with its last run.
    const auto continues = [](const Leaf &earlier, const Leaf &later) {
        return later.runs.size() == 1
               && sameRuns(earlier, earlier.runs.back().code, later, later.runs.front().code);
    };
    Leaves::const_iterator leaf = m_leaf;
    if (leaf != m_leaves.begin() && continues(std::prev(leaf)->second, leaf->second)) {
        leaf = std::prev(m_leaves.erase(leaf));
        m_placed = false;
    }
    const auto next = std::next(leaf);
    if (next != m_leaves.end() && continues(leaf->second, next->second)) {
        m_leaves.erase(next);
        m_placed = false;
    }
    const Leaf &first = m_leaves.begin()->second;
    if (m_leaves.size() == 1 && first.runs.size() == 1 && kindOf(first.runs.front().code) == Empty) {
        m_leaves.clear();
        m_placed = false;
    }
}
