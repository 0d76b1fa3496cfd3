// The string grid: texts read back exactly as written wherever they are (row numbers, runs of
// equal texts, rows beyond the row count, far rows), kept texts of hidden rows, the header
// row turning ordinary, and the key-press event seeing every typed character with and
// without an open cell editor.
#include "platform/StringGrid.h"
#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>

#include <climits>
#include <map>
#include <random>
#include <utility>

// (row, text) pairs of column 1, in the order written or read.
using Texts = QList<std::pair<int, QString>>;

class tst_StringGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsReadBack_data();
    void textsReadBack();
    void randomWritesMatchAPlainMap();
    void rowCountKeepsTexts_data();
    void rowCountKeepsTexts();
    void headerRowTurnsOrdinary();
    void modelStaysConsistent();
    void tooManyRowsIsAnError();
    void keyPressSeesTyping_data();
    void keyPressSeesTyping();
    void enterIsSwallowedWithoutToggling();
    void destroyedWithEditorOpen();
    void longTextSurvivesEditing();

private:
    // Serves as a key-press handler in the tests below: a carriage return or 'x' becomes a null
    // QChar, which the tests expect to swallow the key, and '.' becomes ','.
    static void upperCaseFilter(QChar &key)
    {
        if (key == QLatin1Char('\r') || key == QLatin1Char('x'))
            key = QChar();
        else if (key == QLatin1Char('.'))
            key = QLatin1Char(',');
    }
};

// Each row lists writes to column 1 in order, then the texts expected at rows afterwards; the
// expected side includes untouched neighbours, which must read empty so that no write leaks beside
// it.
void tst_StringGrid::textsReadBack_data()
{
    QTest::addColumn<Texts>("written");
    QTest::addColumn<Texts>("expected");
    const QString wide = QStringLiteral("Вычислить");
    const QString longText(300, QLatin1Char('x'));

    QTest::newRow("own row number, bare and padded")
        << Texts{{7, "7"}, {8, "  8"}} << Texts{{6, ""}, {7, "7"}, {8, "  8"}, {9, ""}};
    QTest::newRow("texts that are not their row's number")
        << Texts{{7, "07"}, {8, " 8"}, {9, "9 "}, {10, "   10"}, {11, "12"}, {12, "+12"}}
        << Texts{{7, "07"}, {8, " 8"}, {9, "9 "}, {10, "   10"}, {11, "12"}, {12, "+12"}};
    QTest::newRow("row zero and its number") << Texts{{0, "0"}, {1, "  1"}} << Texts{{0, "0"}, {1, "  1"}};
    // Rewriting rows 1 and 2 in the bare form must leave row 3 in the padded form and row 4 still
    // empty.
    QTest::newRow("numbered rows renumbered in the other form")
        << Texts{{1, "  1"}, {2, "  2"}, {3, "  3"}, {1, "1"}, {2, "2"}}
        << Texts{{1, "1"}, {2, "2"}, {3, "  3"}, {4, ""}};
    QTest::newRow("run of equal texts broken in the middle")
        << Texts{{1, "a"}, {2, "a"}, {3, "a"}, {4, "a"}, {5, "a"}, {3, "b"}}
        << Texts{{1, "a"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "a"}, {6, ""}};
    // Emptying and rewriting row 2 restores the run of "a", and row 3's later "c" must not spread
    // into it.
    QTest::newRow("broken run mended")
        << Texts{{1, "a"}, {2, "a"}, {3, "a"}, {2, ""}, {2, "a"}, {3, "c"}}
        << Texts{{1, "a"}, {2, "a"}, {3, "c"}};
    QTest::newRow("run of row numbers broken by text and by another number")
        << Texts{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {2, "x"}, {3, "4"}}
        << Texts{{1, "1"}, {2, "x"}, {3, "4"}, {4, "4"}};
    QTest::newRow("overwritten, then emptied")
        << Texts{{4, "old"}, {4, "new"}, {5, "gone"}, {5, ""}} << Texts{{4, "new"}, {5, ""}};
    QTest::newRow("rows beyond the row count") << Texts{{9, "9"}, {40, "forty"}, {41, "forty"}}
                                               << Texts{{9, "9"}, {39, ""}, {40, "forty"}, {41, "forty"}};
    // Writes at the topmost int rows and near ten million check that no row arithmetic wraps and
    // that an unwritten row just below a written one still reads empty.
    QTest::newRow("very large row index")
        << Texts{{INT_MAX, "last"}, {INT_MAX - 1, QString::number(INT_MAX - 1)}, {9999999, "1,5"}}
        << Texts{{INT_MAX, "last"}, {INT_MAX - 1, QString::number(INT_MAX - 1)}, {INT_MAX - 2, ""},
                 {9999999, "1,5"}, {9999998, ""}};
    QTest::newRow("texts beyond Latin-1 and long texts")
        << Texts{{1, wide}, {2, wide}, {3, longText}, {4, "ÿ"}}
        << Texts{{1, wide}, {2, wide}, {3, longText}, {4, "ÿ"}, {5, ""}};
}

// The grid has five rows, so several test rows lie past the row count. Every expected text is
// checked through both Cells and cellView, which must agree. Column 2 lies past the two columns
// and column 0 is never written, so both must stay empty.
void tst_StringGrid::textsReadBack()
{
    QFETCH(Texts, written);
    QFETCH(Texts, expected);
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    for (const auto &[row, text] : written)
        grid.SetCells(1, row, text);
    for (const auto &[row, text] : expected) {
        QCOMPARE(grid.Cells(1, row), text);
        QCOMPARE(grid.cellView(1, row), text);
    }
    QCOMPARE(grid.Cells(0, 7), QString());
    QCOMPARE(grid.Cells(2, 7), QString());
}

// Many writes in no particular order, over a few leaves' worth of rows and at far rows, read
// back against a plain map of the same writes.
void tst_StringGrid::randomWritesMatchAPlainMap()
{
    // The fixed seed makes any failure repeat. Three picks in eight walk rows 0 to 2999 in turn,
    // one in eight hits the four topmost rows, and the rest pick a random row below 3000. No row
    // count is set, so every write lands beyond it.
    TStringGrid grid;
    grid.SetColCount(2);
    std::map<int, QString> expected;
    std::mt19937 random(20240601);
    int next = 0;
    for (int i = 0; i < 40000; ++i) {
        const unsigned pick = random() % 8;
        const int row = pick < 3    ? next++ % 3000
                        : pick == 7 ? INT_MAX - int(random() % 4)
                                    : int(random() % 3000);
        QString text;
        switch (random() % 7) {
        case 0: break;
        case 1: text = QString::number(row); break;
        case 2: text = QStringLiteral("  ") + QString::number(row); break;
        case 3: text = QString::number(random() % 3); break;
        case 4: text = QStringLiteral("same"); break;
        case 5: text = QStringLiteral("Ж") + QString::number(random() % 2); break;
        // The row's successor is formed in 64 bits so that INT_MAX + 1 gives a valid number
        // instead of overflowing.
        default: text = QString::number(qint64(row) + 1); break;
        }
        grid.SetCells(1, row, text);
        // An empty text reads back the same as a never-written cell, so the map drops the row
        // instead of storing an empty string.
        if (text.isEmpty())
            expected.erase(row);
        else
            expected[row] = text;
    }
    QList<int> rows;
    for (int row = 0; row < 3100; ++row)
        rows << row;
    // Rows 3000 to 3099 and INT_MAX - 4 are never written, so they must read empty.
    rows << INT_MAX - 4 << INT_MAX - 3 << INT_MAX - 2 << INT_MAX - 1 << INT_MAX;
    for (int row : rows) {
        const auto found = expected.find(row);
        QCOMPARE(grid.Cells(1, row), found == expected.end() ? QString() : found->second);
    }
}

// Each count is applied in turn after row 7 is filled in an 11-row grid. Row 7's text must survive
// even while the count hides it, and counts of zero or below end up as one row.
void tst_StringGrid::rowCountKeepsTexts_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<QString>("row7");
    QTest::newRow("lowered then raised shows the old text") << QList<int>{4, 11} << 11 << "seven";
    QTest::newRow("lowered only hides it") << QList<int>{4} << 4 << "seven";
    QTest::newRow("below one is taken as one") << QList<int>{-5} << 1 << "seven";
    QTest::newRow("zero is taken as one") << QList<int>{0} << 1 << "seven";
}

void tst_StringGrid::rowCountKeepsTexts()
{
    QFETCH(QList<int>, counts);
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(11);
    grid.SetCells(1, 7, QStringLiteral("seven"));
    for (int count : counts)
        grid.SetRowCount(count);
    QFETCH(int, expectedRows);
    QFETCH(QString, row7);
    QCOMPARE(grid.RowCount(), expectedRows);
    QCOMPARE(grid.Cells(1, 7), row7);
    QCOMPARE(grid.Cells(1, 500), QString());
}

// With five rows, grid row 0 is the fixed header row, so the model shows four rows. The model's
// column 0 is grid column 1, because one column stays fixed, which is why "head" appears as header
// section 0.
void tst_StringGrid::headerRowTurnsOrdinary()
{
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetOptions(goEditing | goTabs);
    grid.SetCells(1, 0, QStringLiteral("head"));
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.model()->rowCount(), 4);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("head"));

    // Dropping to one row removes the fixed row: the header hides, and its text becomes an
    // ordinary, editable model row.
    grid.SetRowCount(1);
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.model()->rowCount(), 1);
    QVERIFY(grid.horizontalHeader()->isHidden());
    const QModelIndex header = grid.model()->index(0, 0);
    QCOMPARE(header.data().toString(), QStringLiteral("head"));
    QVERIFY(grid.model()->flags(header) & Qt::ItemIsEditable);

    // Growing the grid again does not bring back the fixed row, while the fixed column stays.
    grid.SetRowCount(6);
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.model()->rowCount(), 6);
    QCOMPARE(grid.FixedCols(), 1);
}

// The model tester checks every change signal against the model's own answers and reports any
// mismatch as a QtTest failure. The events are processed so that queued updates run, across
// writes, shrinking through the header change and growing again.
void tst_StringGrid::modelStaysConsistent()
{
    TStringGrid grid;
    grid.SetColCount(3);
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.SetRowCount(51);
    grid.SetCells(2, 3, QStringLiteral("x"));
    for (int row = 1; row < 51; ++row)
        grid.SetCells(0, row, QString::number(row));
    grid.SetCells(1, 4, QStringLiteral("  4"));
    grid.SetCells(1, 5, QStringLiteral("x"));
    grid.SetCells(1, 6, QStringLiteral("x"));
    QCoreApplication::processEvents();
    grid.SetRowCount(3);
    grid.SetRowCount(1);
    grid.SetRowCount(20);
    QCoreApplication::processEvents();
}

// One past INT_MAX must raise an Exception with this message and leave the row count unchanged at
// 3; QFAIL is reached only if nothing is thrown.
void tst_StringGrid::tooManyRowsIsAnError()
{
    TStringGrid grid;
    grid.SetRowCount(3);
    try {
        grid.SetRowCount(qint64(2147483647) + 1);
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("Grid too large for operation"));
    }
    QCOMPARE(grid.RowCount(), 3);
}

// With upperCaseFilter active, "12.5" is stored as "12,5". A swallowed 'x' opens no editor, so
// "old" remains. In an already open, cleared editor, "7x.1" loses its 'x' and becomes "7,1".
void tst_StringGrid::keyPressSeesTyping_data()
{
    QTest::addColumn<bool>("editorOpenFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::newRow("typing opens the editor") << false << "12.5" << "12,5";
    QTest::newRow("swallowed character opens nothing") << false << "x" << "old";
    QTest::newRow("open editor sees every character") << true << "7x.1" << "7,1";
}

// The model's index (0, 0) is grid cell (1, 1) behind the fixed row and column. The handler
// appends each key to seen before filtering, so seen equal to typed shows that it saw every
// character, swallowed ones included.
void tst_StringGrid::keyPressSeesTyping()
{
    QFETCH(bool, editorOpenFirst);
    QFETCH(QString, typed);
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetOptions(goEditing | goTabs);
    grid.SetCells(1, 1, QStringLiteral("old"));
    QString seen;
    grid.OnKeyPress = [&](QChar &key) {
        seen += key;
        upperCaseFilter(key);
    };
    grid.resize(200, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.setFocus();
    if (editorOpenFirst) {
        grid.edit(grid.currentIndex());
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        qobject_cast<QLineEdit *>(QApplication::focusWidget())->clear();
    }
    typeText(nullptr, typed);
    QCOMPARE(seen, typed);
    // Commit an open editor by moving on.
    if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        QTest::keyClick(editor, Qt::Key_Tab);
    QFETCH(QString, cell);
    QCOMPARE(grid.Cells(1, 1), cell);
}

// The Return key turns into a null character in the filter, so on the grid it opens no editor.
// Once typing "5" has opened one, Return inside it neither commits nor closes, and the editor
// keeps "5".
void tst_StringGrid::enterIsSwallowedWithoutToggling()
{
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetOptions(goEditing | goTabs);
    grid.OnKeyPress = upperCaseFilter;
    grid.resize(200, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.setFocus();

    // The focus widget is looked up anew at each use, because an editor that closes or reopens
    // would leave a stored pointer stale.
    auto editor = [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
    QTest::keyClick(&grid, Qt::Key_Return);
    QVERIFY(!editor());

    typeText(&grid, QStringLiteral("5"));
    QVERIFY(editor());
    QTest::keyClick(editor(), Qt::Key_Return);
    QVERIFY(editor());
    QCOMPARE(editor()->text(), QStringLiteral("5"));
}

// Destroying the active window while a cell is edited: QWidget's destructor sends the
// editor its focus-out after the grid's own members are gone (the sanitizer build reports
// any read of them).
void tst_StringGrid::destroyedWithEditorOpen()
{
    // The key counter must stay at zero: tearing down the grid with its editor open must not run
    // OnKeyPress.
    TestApplication app(QStringLiteral("T"));
    auto *grid = new TStringGrid;
    grid->SetColCount(2);
    grid->SetRowCount(4);
    grid->SetOptions(goEditing | goTabs);
    int keys = 0;
    grid->OnKeyPress = [&keys](QChar &) { ++keys; };
    grid->resize(200, 200);
    grid->show();
    QApplication::setActiveWindow(grid);
    QVERIFY(QTest::qWaitForWindowActive(grid));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus();
    grid->edit(grid->currentIndex());
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    delete grid;
    QCOMPARE(keys, 0);
}

// A text longer than a line edit's default limit (an imported token, say) goes through an
// opened and closed cell editor whole.
void tst_StringGrid::longTextSurvivesEditing()
{
    // The text of 40,000 characters exceeds QLineEdit's default maximum length of 32767, so any
    // truncation by the editor would show in either the length check or the cell read back after
    // Tab commits it.
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetOptions(goEditing | goTabs);
    const QString longText(40000, QLatin1Char('7'));
    grid.SetCells(1, 1, longText);
    grid.resize(200, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.setFocus();
    grid.edit(grid.currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text().size(), longText.size());
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(grid.Cells(1, 1), longText);
}

QTEST_MAIN(tst_StringGrid)
#include "tst_stringgrid.moc"
