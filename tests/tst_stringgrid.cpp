// The string grid: kept texts of hidden rows, the header row turning ordinary, and the
// key-press event seeing every typed character with and without an open cell editor.
#include "platform/StringGrid.h"
#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>

class tst_StringGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowCountKeepsTexts_data();
    void rowCountKeepsTexts();
    void headerRowTurnsOrdinary();
    void modelStaysConsistent();
    void tooManyRowsIsAnError();
    void keyPressSeesTyping_data();
    void keyPressSeesTyping();
    void enterIsSwallowedWithoutToggling();
    void destroyedWithEditorOpen();

private:
    static void upperCaseFilter(QChar &key)
    {
        if (key == QLatin1Char('\r') || key == QLatin1Char('x'))
            key = QChar();
        else if (key == QLatin1Char('.'))
            key = QLatin1Char(',');
    }
};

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

void tst_StringGrid::headerRowTurnsOrdinary()
{
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetOptions(true, true);
    grid.SetCells(1, 0, QStringLiteral("head"));
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.model()->rowCount(), 4);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("head"));

    grid.SetRowCount(1);
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.model()->rowCount(), 1);
    QVERIFY(grid.horizontalHeader()->isHidden());
    const QModelIndex header = grid.model()->index(0, 0);
    QCOMPARE(header.data().toString(), QStringLiteral("head"));
    QVERIFY(grid.model()->flags(header) & Qt::ItemIsEditable);

    grid.SetRowCount(6);
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.model()->rowCount(), 6);
    QCOMPARE(grid.FixedCols(), 1);
}

void tst_StringGrid::modelStaysConsistent()
{
    TStringGrid grid;
    grid.SetColCount(3);
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.SetRowCount(51);
    grid.SetCells(2, 3, QStringLiteral("x"));
    grid.SetRowCount(3);
    grid.SetRowCount(1);
    grid.SetRowCount(20);
    QCoreApplication::processEvents();
}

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

void tst_StringGrid::keyPressSeesTyping_data()
{
    QTest::addColumn<bool>("editorOpenFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::newRow("typing opens the editor") << false << "12.5" << "12,5";
    QTest::newRow("swallowed character opens nothing") << false << "x" << "old";
    QTest::newRow("open editor sees every character") << true << "7x.1" << "7,1";
}

void tst_StringGrid::keyPressSeesTyping()
{
    QFETCH(bool, editorOpenFirst);
    QFETCH(QString, typed);
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetOptions(true, true);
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

void tst_StringGrid::enterIsSwallowedWithoutToggling()
{
    TestApplication app(QStringLiteral("T"));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetOptions(true, true);
    grid.OnKeyPress = upperCaseFilter;
    grid.resize(200, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.setFocus();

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
    TestApplication app(QStringLiteral("T"));
    auto *grid = new TStringGrid;
    grid->SetColCount(2);
    grid->SetRowCount(4);
    grid->SetOptions(true, true);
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

QTEST_MAIN(tst_StringGrid)
#include "tst_stringgrid.moc"
