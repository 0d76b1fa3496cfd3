#pragma once
// The texts of one string grid column, by row from 0 to INT_MAX, in memory that follows the
// texts written rather than the highest row written to.
//
// The rows are held as runs: consecutive rows whose cells are alike share one run of 8
// bytes. Cells are alike when they are all empty, all hold the same text (a repeated
// value), or each holds its own row's number ("7" in row 7) or that number after two
// blanks ("  7"), the grids' row numbering. A run of texts keeps one copy of its text,
// Latin-1 texts of up to 255 characters as bytes, others as a QString. Runs are kept in
// leaves of at most 128 runs, found by their first row, so a write anywhere in a column
// moves at most a kilobyte or so, and a column of ten million row numbers takes a few
// bytes. Reading and writing rows in order cost O(1) each: the column remembers where the
// last access was.
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>
#include <map>
#include <vector>

class CellColumn {
public:
    CellColumn() = default;
    CellColumn(const CellColumn &) = delete;
    CellColumn &operator=(const CellColumn &) = delete;

    // The text of `row` (>= 0); the empty text where none was written.
    QString text(int row) const;
    // The same text as a view, without a QString of its own. It stays valid until the next
    // call on this column.
    QStringView view(int row) const;
    // Writes `text` into `row` (>= 0); true when the cell's text changed.
    bool setText(int row, QStringView text);

    // What the storage costs, there for the tests and benchmarks: the bytes its leaves hold on
    // the heap (runs, narrow bytes and wide texts at their capacity, the leaves themselves),
    // how many leaves there are, and how many times reads and writes so far searched for their
    // row, among the leaves or in one, rather than find it in the run of the last access or
    // the next.
    qsizetype storageBytes() const;
    int leafCount() const { return int(m_leaves.size()); }
    qint64 searchCount() const { return m_searches; }

private:
    // The low three bits tell the kind; narrow and wide texts keep their place above them.
    enum Kind : std::uint32_t { Empty = 0, Number = 1, PaddedNumber = 2, Narrow = 3, Wide = 4 };
    struct Run {
        std::int32_t start; // first row
        std::uint32_t code; // kind | place << 3
    };
    struct Leaf {
        std::vector<Run> runs;     // by first row; runs[0] starts where the leaf does
        std::vector<char> bytes;   // narrow texts: a length byte, then the Latin-1 bytes
        std::vector<QString> wide; // the other texts
        std::uint32_t deadBytes = 0; // bytes no run refers to any more
        std::uint32_t deadWide = 0;  // wide texts no run refers to any more
    };
    using Leaves = std::map<int, Leaf>; // by first row; together they cover every row
    // A text to write and the kind of cell it makes.
    struct Content {
        Kind kind;
        QStringView text;
    };

    static Kind kindOf(std::uint32_t code) { return Kind(code & 7); }
    static std::uint32_t placeOf(std::uint32_t code) { return code >> 3; }
    static Content classify(int row, QStringView text);

    // Points the cursor at the run holding `row`; the column must have a leaf.
    void seek(int row) const;
    // The cursor's leaf, to write to. The cursor is a const iterator so that reading can move
    // it; a writer has the column, and so the leaf, as its own.
    Leaf &cursorLeaf() { return const_cast<Leaf &>(m_leaf->second); }
    qint64 runEnd(size_t run) const;
    static bool sameContent(const Leaf &leaf, std::uint32_t code, const Content &content);
    static bool sameRuns(const Leaf &a, std::uint32_t codeA, const Leaf &b, std::uint32_t codeB);
    static std::uint32_t store(Leaf &leaf, const Content &content);
    static std::uint32_t copyText(Leaf &to, const Leaf &from, std::uint32_t code);
    static void release(Leaf &leaf, std::uint32_t code);
    static void compactIfWasteful(Leaf &leaf);
    static void compact(Leaf &leaf);
    void splitLeaf();
    void absorbLeaves();

    Leaves m_leaves; // empty while every cell is empty; otherwise it has a leaf at row 0
    // Where the last access was: its leaf, where the leaf ends, the run in it. Reading moves
    // it too, so it is not part of the column's value.
    mutable Leaves::const_iterator m_leaf;
    mutable qint64 m_leafEnd = 0;
    mutable size_t m_run = 0;
    mutable bool m_placed = false; // false once leaves were added or removed
    mutable qint64 m_searches = 0;
    // Holds the text of the last view that is not stored as UTF-16.
    mutable QVarLengthArray<char16_t, 64> m_buffer;
};
