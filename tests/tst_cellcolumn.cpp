// The grid's cell storage on its own: alike cells held in a few runs however many rows they
// fill, memory given back as cells are emptied, leaves kept compact under rewrites, rows read
// and written in order without a search, and texts read back exactly against a plain model.
#include "core/CellColumn.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

// What a leaf of a few runs with texts of a few characters costs at most.
constexpr qsizetype FewRuns = 512;

enum class Alike { Empty, Repeated, RepeatedWide, RowNumber, PaddedRowNumber };

QString alikeText(Alike kind, int row)
{
    switch (kind) {
    case Alike::Empty: break;
    case Alike::Repeated: return QStringLiteral("1,5");
    case Alike::RepeatedWide: return QStringLiteral("Вычислить");
    case Alike::RowNumber: return QString::number(row);
    case Alike::PaddedRowNumber: return QStringLiteral("  ") + QString::number(row);
    }
    return QString();
}

// A text of its own for each `seed`: a few Latin-1 characters, or a few beyond Latin-1.
QString distinctText(int seed, bool wide)
{
    return (wide ? QStringLiteral("Ж") : QStringLiteral("ÿ")) + QString::number(seed);
}

// The bytes a cell holding `text` needs at the least: a length byte and the Latin-1 bytes,
// or a QString with its UTF-16.
qsizetype textBytes(const QString &text)
{
    const bool narrow = text.size() <= 255
                        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    return narrow ? 1 + text.size() : qsizetype(sizeof(QString)) + 2 * text.size();
}

// Writes into rows `first` to `last`, in that order (backwards when `last` comes first), of
// `text` with each row's number in place of "%1".
struct Stretch {
    int first;
    int last;
    QString text;
};
using Script = std::vector<Stretch>;

} // namespace

Q_DECLARE_METATYPE(Alike)
Q_DECLARE_METATYPE(Script)

class tst_CellColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alikeCellsCostAFewRuns_data();
    void alikeCellsCostAFewRuns();
    void loneTextCostsAFewRuns_data();
    void loneTextCostsAFewRuns();
    void emptiedCellsGiveMemoryBack_data();
    void emptiedCellsGiveMemoryBack();
    void rowOrderNeedsNoSearch_data();
    void rowOrderNeedsNoSearch();
    void rewritesKeepALeafCompact_data();
    void rewritesKeepALeafCompact();
    void matchesAPlainModel_data();
    void matchesAPlainModel();
};

void tst_CellColumn::alikeCellsCostAFewRuns_data()
{
    QTest::addColumn<Alike>("kind");
    QTest::addColumn<bool>("lastRowFirst");
    QTest::addColumn<qsizetype>("maxBytes");
    QTest::newRow("empty cells") << Alike::Empty << false << qsizetype(0);
    QTest::newRow("one Latin-1 text repeated") << Alike::Repeated << false << FewRuns;
    QTest::newRow("one wide text repeated") << Alike::RepeatedWide << false << FewRuns;
    QTest::newRow("each row's number") << Alike::RowNumber << false << FewRuns;
    QTest::newRow("each row's number after two blanks") << Alike::PaddedRowNumber << false << FewRuns;
    QTest::newRow("each row's number, last row first") << Alike::RowNumber << true << FewRuns;
}

void tst_CellColumn::alikeCellsCostAFewRuns()
{
    QFETCH(Alike, kind);
    QFETCH(bool, lastRowFirst);
    QFETCH(qsizetype, maxBytes);
    constexpr int rows = 10'000'000;
    CellColumn column;
    qsizetype firstBytes = 0;
    for (int i = 0; i < rows; ++i) {
        const int row = lastRowFirst ? rows - 1 - i : i;
        column.setText(row, alikeText(kind, row));
        if (i == 0)
            firstBytes = column.storageBytes();
    }
    QVERIFY2(column.storageBytes() <= maxBytes, qPrintable(QString::number(column.storageBytes())));
    // Every row after the first joins the runs it made, across each power of ten too.
    QVERIFY2(column.storageBytes() <= firstBytes,
             qPrintable(QStringLiteral("%1 bytes, %2 after the first row")
                            .arg(column.storageBytes()).arg(firstBytes)));
    for (int row : {0, 1, 7, 10, 99, 1'000'000, rows - 1})
        QCOMPARE(column.text(row), alikeText(kind, row));
    QCOMPARE(column.text(rows), QString());
}

void tst_CellColumn::loneTextCostsAFewRuns_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("short text in row 0") << 0 << QStringLiteral("1,5");
    QTest::newRow("short text in row 9,999,999") << 9'999'999 << QStringLiteral("1,5");
    QTest::newRow("short text in the last row") << INT_MAX << QStringLiteral("1,5");
    QTest::newRow("wide text in row 9,999,999") << 9'999'999 << QStringLiteral("Вычислить");
    QTest::newRow("300 characters in row 9,999,999") << 9'999'999 << QString(300, u'x');
    // Texts only one character away from Latin-1 bytes or from the padded row number.
    QTest::newRow("U+0100 first, in row 0") << 0 << QStringLiteral("Ā1,5");
    QTest::newRow("U+0100 last, in row 127") << 127 << QStringLiteral("1,5Ā");
    QTest::newRow("a blank and a tab before the row's number") << 13 << QStringLiteral(" \t13");
    QTest::newRow("a blank and a letter before the row's number") << 13 << QStringLiteral(" x13");
    QTest::newRow("a letter and a blank before the row's number") << 13 << QStringLiteral("x 13");
    QTest::newRow("a no-break space and a blank before the row's number")
        << 9'999'999 << QStringLiteral("\u00a0 9999999");
    QTest::newRow("a tab and a blank before the row's number") << 13 << QStringLiteral("\t 13");
    QTest::newRow("two equal digits before the row's number") << 13 << QStringLiteral("1113");
    QTest::newRow("two zeros before the row's number") << 13 << QStringLiteral("0013");
    QTest::newRow("two equal digits before a one-digit row's number") << 5 << QStringLiteral("115");
    QTest::newRow("the row's number in Arabic-Indic digits") << 13 << QStringLiteral("\u0661\u0663");
    QTest::newRow("the row's number in fullwidth digits") << 13 << QStringLiteral("\uff11\uff13");
    // 6442450940 is INT_MAX - 3 plus 2^32: the same number where it is added up in 32 bits.
    QTest::newRow("a number 2^32 above the row's") << INT_MAX - 3 << QStringLiteral("6442450940");
}

// One text anywhere costs a few runs, and emptying it gives back all the column took.
void tst_CellColumn::loneTextCostsAFewRuns()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    CellColumn column;
    QVERIFY(column.setText(row, text));
    QVERIFY2(column.storageBytes() <= FewRuns + textBytes(text),
             qPrintable(QString::number(column.storageBytes())));
    QCOMPARE(column.text(row), text);
    QCOMPARE(column.view(row), text);
    QCOMPARE(column.text(row - 1), QString());
    if (row < INT_MAX)
        QCOMPARE(column.text(row + 1), QString());
    QVERIFY(column.setText(row, QString()));
    QCOMPARE(column.storageBytes(), 0);
    QCOMPARE(column.text(row), QString());
}

void tst_CellColumn::emptiedCellsGiveMemoryBack_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("lastRowFirst");
    QTest::newRow("Latin-1 texts emptied from the last row back") << false << 1000 << true;
    QTest::newRow("Latin-1 texts emptied from the first emptied row on") << false << 1000 << false;
    QTest::newRow("wide texts emptied from the last row back") << true << 1000 << true;
    QTest::newRow("wide texts emptied from the first emptied row on") << true << 1000 << false;
    QTest::newRow("every row emptied from the last back") << false << 0 << true;
    QTest::newRow("every row emptied from the first on") << true << 0 << false;
    // Written in order, rows fill leaves of 127 runs: the last leaf kept loses 62 texts, too few
    // to compact it, so only a text freed as it is emptied gives its memory back.
    QTest::newRow("wide texts emptied from the middle of a leaf on") << true << 8 * 127 + 65 << false;
}

// Rows written in order and then emptied down to the first `kept` leave the storage as large
// as when only those were written, give or take a few runs' worth of room kept for more;
// emptying those too leaves nothing held at all.
void tst_CellColumn::emptiedCellsGiveMemoryBack()
{
    QFETCH(bool, wide);
    QFETCH(int, kept);
    QFETCH(bool, lastRowFirst);
    constexpr int rows = 6000;
    CellColumn column;
    qsizetype keptBytes = 0;
    for (int row = 0; row < rows; ++row) {
        if (row == kept)
            keptBytes = column.storageBytes();
        column.setText(row, distinctText(row, wide));
    }
    const qsizetype allBytes = column.storageBytes();
    QVERIFY(allBytes > 4 * (keptBytes + FewRuns));

    for (int i = kept; i < rows; ++i)
        QVERIFY(column.setText(lastRowFirst ? rows - 1 - i + kept : i, QString()));
    QVERIFY2(column.storageBytes() <= keptBytes + FewRuns,
             qPrintable(QStringLiteral("%1 bytes, %2 with %3 rows written")
                            .arg(column.storageBytes()).arg(keptBytes).arg(kept)));
    for (int row = 0; row < rows; ++row)
        QCOMPARE(column.text(row), row < kept ? distinctText(row, wide) : QString());

    for (int i = 0; i < kept; ++i)
        QVERIFY(column.setText(lastRowFirst ? kept - 1 - i : i, QString()));
    QCOMPARE(column.storageBytes(), 0);
    QCOMPARE(column.leafCount(), 0);
}

void tst_CellColumn::rowOrderNeedsNoSearch_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("length");     // the texts padded to this many characters
    QTest::addColumn<bool>("backwards"); // written from the last row back
    QTest::newRow("Latin-1 texts in every row") << false << 1 << 300'000 << 0 << false;
    QTest::newRow("wide texts in every row") << true << 1 << 300'000 << 0 << false;
    QTest::newRow("Latin-1 texts in every third row") << false << 3 << 300'000 << 0 << false;
    QTest::newRow("Latin-1 texts of 255 characters") << false << 1 << 3'000 << 255 << false;
    QTest::newRow("wide texts written from the last row back") << true << 1 << 20'000 << 0 << true;
}

// Writing, reading (by text, then by view and text again) and rewriting rows in order searches
// once per leaf at most. Writing them fills every leaf but the last, and the leaves cost little
// beside their runs of 8 bytes and their texts. Written from the last row back, leaves split
// in halves, so they hold half as many runs and cost up to twice as much beside their texts.
void tst_CellColumn::rowOrderNeedsNoSearch()
{
    QFETCH(bool, wide);
    QFETCH(int, step);
    QFETCH(int, rows);
    QFETCH(int, length);
    QFETCH(bool, backwards);
    // A leaf holds up to this many runs; written in order, each but the last is nearly full.
    constexpr int leafRuns = 128;
    const auto textOf = [&](int seed) { return distinctText(seed, wide).leftJustified(length, u'x'); };
    CellColumn column;
    qsizetype textSum = 0;
    const int texts = (rows + step - 1) / step;
    const int lastWritten = (texts - 1) * step;
    for (int i = 0; i < texts; ++i) {
        const int row = backwards ? lastWritten - i * step : i * step;
        column.setText(row, textOf(row));
        textSum += textBytes(textOf(row));
    }
    const int runs = step == 1 ? texts + 1 : 2 * texts + 1; // the empty rows after the last too
    const int leaves = column.leafCount();
    const int leafFill = backwards ? leafRuns / 2 : leafRuns;
    QVERIFY2(leaves <= runs / (leafFill - 2) + 1, qPrintable(QString::number(leaves)));
    const qsizetype least = 8 * qsizetype(runs) + textSum;
    QVERIFY2(column.storageBytes() <= least * (backwards ? 16 : 9) / 8,
             qPrintable(QStringLiteral("%1 bytes for %2 in runs and texts").arg(column.storageBytes()).arg(least)));
    if (!backwards)
        QVERIFY2(column.searchCount() <= leaves + 1, qPrintable(QString::number(column.searchCount())));

    qint64 searches = column.searchCount();
    for (int row = 0; row < rows; ++row)
        QCOMPARE(column.text(row), row % step == 0 ? textOf(row) : QString());
    QVERIFY(column.searchCount() - searches <= leaves + 1);

    searches = column.searchCount();
    for (int row = 0; row < rows; ++row) {
        const QString expected = row % step == 0 ? textOf(row) : QString();
        QCOMPARE(column.view(row), expected);
        QCOMPARE(column.text(row), expected);
    }
    QVERIFY(column.searchCount() - searches <= leaves + 1);

    searches = column.searchCount();
    for (int row = 0; row < rows; ++row) {
        const bool written = row % step == 0;
        QCOMPARE(column.setText(row, written ? textOf(rows + row) : QString()), written);
    }
    QVERIFY(column.searchCount() - searches <= leaves + 1);
    QCOMPARE(column.leafCount(), leaves);
    QCOMPARE(column.text(0), textOf(rows));
    QCOMPARE(column.text(lastWritten), textOf(rows + lastWritten));
}

void tst_CellColumn::rewritesKeepALeafCompact_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("runRows");
    QTest::newRow("short Latin-1 texts") << false << 1 << 1;
    QTest::newRow("255 Latin-1 characters") << false << 255 << 1;
    QTest::newRow("wide texts") << true << 1 << 1;
    QTest::newRow("Latin-1 texts in the middle of runs") << false << 8 << 9;
    QTest::newRow("wide texts in the middle of runs") << true << 8 << 9;
}

// Ten runs of `runRows` rows, each holding one text of `length` repeats of a character. Many
// times over, the middle row of each run takes a new text (and, in runs of several rows,
// gives it back at once), yet the column never holds more than a few times what its texts
// need.
void tst_CellColumn::rewritesKeepALeafCompact()
{
    QFETCH(bool, wide);
    QFETCH(int, length);
    QFETCH(int, runRows);
    constexpr int runCount = 10;
    const auto textOf = [&](int seed) { return QString(length, QChar((wide ? u'Ж' : u'a') + seed % 20)); };
    CellColumn column;
    std::vector<QString> texts(runCount);
    for (int run = 0; run < runCount; ++run) {
        texts[size_t(run)] = textOf(run);
        for (int row = run * runRows; row < (run + 1) * runRows; ++row)
            column.setText(row, texts[size_t(run)]);
    }
    qsizetype largest = 0;
    for (int i = 0; i < 50'000; ++i) {
        const int run = i % runCount;
        const int row = run * runRows + runRows / 2;
        // Never the run's own text, nor the one its middle row had last.
        const QString text = textOf(run + 1 + i / runCount % 19);
        QVERIFY(column.setText(row, text));
        if (runRows > 1)
            QVERIFY(column.setText(row, texts[size_t(run)]));
        else
            texts[size_t(run)] = text;
        largest = std::max(largest, column.storageBytes());
    }
    const qsizetype needed = runCount * textBytes(texts[0]);
    QVERIFY2(largest <= 8 * needed + FewRuns,
             qPrintable(QStringLiteral("%1 bytes for texts of %2").arg(largest).arg(needed)));
    QCOMPARE(column.leafCount(), 1);
    for (int row = 0; row < runCount * runRows; ++row)
        QCOMPARE(column.text(row), texts[size_t(row / runRows)]);
}

void tst_CellColumn::matchesAPlainModel_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<Script>("script");
    QTest::newRow("rows of one leaf") << 100 << Script();
    QTest::newRow("rows of a few leaves") << 3000 << Script();
    QTest::newRow("rows of many leaves") << 20000 << Script();
    // Distinct texts written in order fill leaves of rows 0-126, 127-253 and 254 on. Each
    // script ends a leaf's last run where the next leaf's one run goes on with it, or where
    // it nearly does.
    QTest::newRow("the next leaf goes on with the last run")
        << 300 << Script{{0, 127, "t%1"}, {127, 127, ""}, {126, 126, ""}, {126, 126, "Z"}};
    QTest::newRow("the leaf goes on with the last run before it")
        << 300
        << Script{{0, 127, "t%1"}, {126, 126, ""}, {127, 127, ""}, {127, 127, "Z"}, {126, 126, "Y"}};
    QTest::newRow("the leaf and the next go on with the last run before them")
        << 300
        << Script{{0, 255, "t%1"}, {126, 126, ""}, {127, 252, ""}, {255, 254, ""}, {253, 253, ""},
                  {126, 126, "Z"}};
    QTest::newRow("runs alike but for their text or kind stay apart across leaves")
        << 300
        << Script{{0, 255, "t%1"}, {127, 253, "abc"}, {126, 126, "ab"}, {127, 253, "Жbc"}, {126, 126, "Жbd"},
                  {127, 253, "  %1"}, {126, 126, "%1"}, {126, 126, "  %1"}, {127, 253, "abd"}, {126, 126, "abc"},
                  {127, 253, "xbd"}, {126, 126, "ybd"}};
}

// Writes of single cells and of stretches of rows in no particular order, among the first
// `span` rows and the last few, checked against a plain map: what setText says changed, and
// every text read back in order and in reverse. Emptying every cell leaves nothing held.
// A `script` of writes comes first; as reading moves the column's cursor, each of its steps is
// checked on a column of its own that took the steps up to it unread.
void tst_CellColumn::matchesAPlainModel()
{
    QFETCH(int, span);
    QFETCH(Script, script);
    std::mt19937 random(20240601);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    const QString longNarrow(255, u'ÿ');
    const QString longWide(256, u'x');
    // Texts for a row, as the grid holds them: its own number bare or padded, other numbers,
    // repeated texts short and long, Latin-1 and wide.
    const auto textFor = [&](int kind, int row) {
        switch (kind) {
        case 0: return QString();
        case 1: return QString::number(row);
        case 2: return QStringLiteral("  ") + QString::number(row);
        case 3: return QString::number(qint64(row) + 1);
        case 4: return QStringLiteral("0") + QString::number(row);
        case 5: return QStringLiteral("1,5");
        case 6: return QStringLiteral("Ж");
        case 7: return longNarrow;
        case 8: return longWide;
        default: return QStringLiteral(" ") + QString::number(row);
        }
    };
    std::optional<CellColumn> column(std::in_place);
    std::map<int, QString> model;
    const auto expected = [&model](int row) {
        const auto found = model.find(row);
        return found == model.end() ? QString() : found->second;
    };
    const auto write = [&](int row, const QString &text) {
        QCOMPARE(column->setText(row, text), expected(row) != text);
        if (text.isEmpty())
            model.erase(row);
        else
            model[row] = text;
    };
    std::vector<int> rows;
    for (int row = 0; row < span + 2; ++row)
        rows.push_back(row);
    for (int back = 3; back >= 0; --back)
        rows.push_back(INT_MAX - back);
    const auto checkAll = [&] {
        for (int row : rows)
            QCOMPARE(column->text(row), expected(row));
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            QCOMPARE(column->view(*row), expected(*row));
    };

    for (size_t steps = 1; steps <= script.size(); ++steps) {
        column.emplace();
        model.clear();
        for (size_t step = 0; step < steps; ++step) {
            const Stretch &stretch = script[step];
            const int direction = stretch.last < stretch.first ? -1 : 1;
            for (int row = stretch.first; row != stretch.last + direction; row += direction) {
                write(row, QString(stretch.text).replace(QLatin1String("%1"), QString::number(row)));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        checkAll();
        if (QTest::currentTestFailed())
            return;
    }

    for (int op = 0; op < 4000; ++op) {
        const int kind = pick(10);
        if (pick(4) == 0) {
            // A stretch of rows, up to a few leaves' worth, written in order or in reverse.
            const int length = 1 + pick(std::min(span, 400));
            const int first = pick(span - length + 1);
            const bool reverse = pick(2) == 0;
            for (int i = 0; i < length; ++i) {
                const int row = reverse ? first + length - 1 - i : first + i;
                write(row, textFor(kind, row));
                if (QTest::currentTestFailed())
                    return;
            }
        } else {
            const int row = pick(20) == 0 ? INT_MAX - pick(4) : pick(span);
            write(row, textFor(kind, row));
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(column->view(row), expected(row));
        }
        if (op % 200 == 0) {
            checkAll();
            if (QTest::currentTestFailed())
                return;
        }
    }
    checkAll();
    if (QTest::currentTestFailed())
        return;

    std::vector<int> written;
    for (const auto &entry : model)
        written.push_back(entry.first);
    std::shuffle(written.begin(), written.end(), random);
    for (int row : written)
        QVERIFY(column->setText(row, QString()));
    QCOMPARE(column->storageBytes(), 0);
}

QTEST_APPLESS_MAIN(tst_CellColumn)
#include "tst_cellcolumn.moc"
