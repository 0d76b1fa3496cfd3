// Dromb_10's main window: its start state, the count field, the layout on resize and the
// commands that show the other windows.
#include "D10Fixture.h"

#include <QHeaderView>
#include <memory>

using namespace Dromb10;

namespace {
// What the grid shows in a data row: its number and its X and Y texts.
QStringList shownRow(int viewRow)
{
    // The model leaves out fixed rows and puts column 0's text in its vertical header. With one
    // fixed row, view row 9 is grid row 10: in lowerThenRaiseShowsOldTexts a RowCount of 11 gives
    // a model of 10 rows. With no fixed row, view row 0 is grid row 0.
    QAbstractItemModel *model = Form1->StringGrid1->model();
    return {model->headerData(viewRow, Qt::Vertical).toString(),
            model->index(viewRow, 0).data().toString(), model->index(viewRow, 1).data().toString()};
}
} // namespace

// Each slot works on the program's global forms, which a fresh D10Fixture sets up for every test
// function.
class tst_D10Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new fixture per test function, so every test starts from the state that startState checks.
    void init() { fx = std::make_unique<D10Fixture>(); }
    // Destroys the fixture before the next init() makes another.
    void cleanup() { fx.reset(); }

    void startState();
    void lowerThenRaiseShowsOldTexts();
    void raiseAddsUnnumberedRows();
    void zeroMakesHeaderOrdinary();
    void countErrors_data();
    void countErrors();
    void countSwallowsNonDigits_data();
    void countSwallowsNonDigits();
    void resizeFollowsClientArea();
    void cannotShrinkBelowStartSize();
    void shortcutsShowWindows_data();
    void shortcutsShowWindows();

private:
    std::unique_ptr<D10Fixture> fx;
};

void tst_D10Window::startState()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Двумерная выборка"));
    // The 850 x 437 client area is the base for the resize tests: 850 + 150 gives the 1000 that
    // resizeFollowsClientArea expects.
    QCOMPARE(Form1->ClientWidth(), 850);
    QCOMPARE(Form1->ClientHeight(), 437);
    TStringGrid *grid = Form1->StringGrid1;
    // One fixed header row plus 50 data rows, matching the "50" in the count field.
    QCOMPARE(grid->RowCount(), 51);
    QCOMPARE(grid->FixedRows(), 1);
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("   i"));
    QCOMPARE(grid->Cells(1, 0), QStringLiteral("        Xi"));
    QCOMPARE(grid->Cells(2, 0), QStringLiteral("        Yi"));
    for (int r = 1; r <= 50; ++r) {
        // Data row numbers carry two leading blanks, so row 7 reads "  7".
        QCOMPARE(grid->Cells(0, r), QStringLiteral("  ") + QString::number(r));
        QCOMPARE(grid->Cells(1, r), QString());
        QCOMPARE(grid->Cells(2, r), QString());
    }
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("50"));
    for (TLabel *label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4,
                          Form1->Label5, Form1->Label6})
        QCOMPARE(label->Caption(), QString());
    QCOMPARE(Form1->Chart1->SeriesCount(), 2);
    // The casts give both sides of QCOMPARE the same pointer type.
    QCOMPARE(Form1->Chart1->Series(0), static_cast<TChartSeries *>(Form1->Series1));
    QCOMPARE(Form1->Chart1->Series(1), static_cast<TChartSeries *>(Form1->Series2));
    QCOMPARE(Form1->Series1->Count() + Form1->Series2->Count(), 0);
    QVERIFY(!Form2->isVisible() && !Form3->isVisible());
    QVERIFY(fx->active());
    // Focus starts in the grid, not in the count field.
    QCOMPARE(QApplication::focusWidget(), Form1->StringGrid1);
}

void tst_D10Window::lowerThenRaiseShowsOldTexts()
{
    QVERIFY(fx->active());
    // Cell texts stay as typed; "3,5" is not converted.
    Form1->StringGrid1->SetCells(1, 30, QStringLiteral("3,5"));
    Form1->StringGrid1->SetCells(2, 30, QStringLiteral("-1"));
    // Focus goes to the field first, so the next check shows that a count taken successfully moves
    // focus to the grid.
    Form1->Edit1->setFocus();

    fx->enterCount(QStringLiteral("10"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 11);
    QCOMPARE(Form1->StringGrid1->model()->rowCount(), 10);
    QCOMPARE(shownRow(9), QStringList({"  10", "", ""}));
    QCOMPARE(QApplication::focusWidget(), Form1->StringGrid1);

    Form1->Edit1->setFocus();
    fx->enterCount(QStringLiteral("50"));
    QCOMPARE(Form1->StringGrid1->model()->rowCount(), 50);
    // Shrinking to 10 rows hid row 30 without clearing it, so raising back to 50 shows its old
    // texts.
    QCOMPARE(shownRow(29), QStringList({"  30", "3,5", "-1"}));
    QCOMPARE(shownRow(49), QStringList({"  50", "", ""}));
    // Neither count change raised a message box.
    QVERIFY(fx->boxes().empty());
}

void tst_D10Window::raiseAddsUnnumberedRows()
{
    fx->enterCount(QStringLiteral("60"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 61);
    QCOMPARE(shownRow(49), QStringList({"  50", "", ""}));
    // Rows added beyond the start's 50 get no number text: view row 50 is grid row 51 and is
    // blank.
    QCOMPARE(shownRow(50), QStringList({"", "", ""}));
    QCOMPARE(shownRow(59), QStringList({"", "", ""}));
}

void tst_D10Window::zeroMakesHeaderOrdinary()
{
    // A count of 0 leaves only row 0 and drops the fixed row, so the header texts become an
    // ordinary data row at view row 0.
    fx->enterCount(QStringLiteral("0"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 1);
    QCOMPARE(Form1->StringGrid1->FixedRows(), 0);
    QCOMPARE(shownRow(0), QStringList({"   i", "        Xi", "        Yi"}));

    fx->enterCount(QStringLiteral("3"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 4);
    // Raising again does not bring the fixed row back, so view row 3 is grid row 3.
    QCOMPARE(Form1->StringGrid1->FixedRows(), 0);
    QCOMPARE(shownRow(0), QStringList({"   i", "        Xi", "        Yi"}));
    QCOMPARE(shownRow(3), QStringList({"  3", "", ""}));
}

void tst_D10Window::countErrors_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("error");
    // Conversion errors put the typed text between two pairs of single quotes. An empty field
    // gives four quotes in a row.
    QTest::newRow("empty field") << "" << "'''' is not a valid integer value.";
    QTest::newRow("beyond 32 bits") << "2147483648" << "''2147483648'' is not a valid integer value.";
    // 2147483647 still converts, so this error comes from the grid's size limit, not from the
    // conversion.
    QTest::newRow("largest integer is refused by the grid") << "2147483647"
                                                            << "Grid too large for operation.";
}

void tst_D10Window::countErrors()
{
    QFETCH(QString, count);
    QFETCH(QString, error);
    QVERIFY(fx->active());
    Form1->Edit1->setFocus();
    fx->enterCount(count);

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 10"));
    QCOMPARE(fx->boxes()[0].text, error);
    // A refused count leaves the grid at its start shape.
    QCOMPARE(Form1->StringGrid1->RowCount(), 51);
    QCOMPARE(Form1->StringGrid1->FixedRows(), 1);
    QCOMPARE(Form1->Edit1->Text(), count);
    // On failure, focus stays in the count field, unlike a successful count, which moves it to the
    // grid.
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
}

void tst_D10Window::countSwallowsNonDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Typed at the end of "50": two backspaces empty the field, "12" follows, a backspace leaves
    // "1", and "3" gives "13".
    QTest::newRow("digits and backspace pass") << "\b\b12\b3" << "13";
    // Only the digit passes, so "aZ7" appends 7 to "50" and gives "507".
    QTest::newRow("letters are swallowed") << "aZ7" << "507";
    QTest::newRow("minus is swallowed") << "-" << "50";
    QTest::newRow("comma is swallowed") << "," << "50";
    QTest::newRow("point is swallowed") << "." << "50";
    QTest::newRow("blank is swallowed") << " " << "50";
    QTest::newRow("Cyrillic letter is swallowed") << QStringLiteral("ж") << "50";
}

void tst_D10Window::countSwallowsNonDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // Moves the cursor to the end without selecting, so typed text is added after "50".
    Form1->Edit1->end(false);
    typeText(Form1->Edit1, typed);
    QCOMPARE(Form1->Edit1->Text(), text);
    // Typing alone changes no rows; the count takes effect only when entered.
    QCOMPARE(Form1->StringGrid1->RowCount(), 51);
}

void tst_D10Window::resizeFollowsClientArea()
{
    QVERIFY(fx->active());
    // At the start size: the grid and the chart as tall as the client area.
    QTRY_COMPARE(Form1->StringGrid1->geometry(), QRect(0, 0, 175, 437));
    // The chart starts at x 344; 344 + 505 = 849, one pixel short of the 850-pixel client width.
    QCOMPARE(Form1->Chart1->geometry(), QRect(344, 0, 505, 437));
    // The panel's top is 44 pixels above the client's bottom: 437 - 44 = 393.
    QCOMPARE(Form1->Panel1->geometry(), QRect(184, 393, 153, 41));

    const QRect button = Form1->Button1->geometry();
    const QRect edit = Form1->Edit1->geometry();
    const QRect label = Form1->Label4->geometry();
    // Adding to the frame size grows the client area by the same 150 x 60. QTRY waits because the
    // window system applies the resize later.
    Form1->resize(Form1->width() + 150, Form1->height() + 60);
    QTRY_COMPARE(Form1->ClientWidth(), 1000);
    QCOMPARE(Form1->ClientHeight(), 497);
    QTRY_COMPARE(Form1->StringGrid1->geometry(), QRect(0, 0, 175, 497));
    // Only the chart's width grows, by the full 150: 505 + 150 = 655.
    QCOMPARE(Form1->Chart1->geometry(), QRect(344, 0, 655, 497));
    // The panel keeps its distance from the bottom and moves down by 60, from 393 to 453.
    QCOMPARE(Form1->Panel1->geometry(), QRect(184, 453, 153, 41));
    // Button1, Edit1 and Label4 keep their geometry while Panel1 moves.
    QCOMPARE(Form1->Button1->geometry(), button);
    QCOMPARE(Form1->Edit1->geometry(), edit);
    QCOMPARE(Form1->Label4->geometry(), label);
}

void tst_D10Window::cannotShrinkBelowStartSize()
{
    QVERIFY(fx->active());
    const QSize start = Form1->size();
    Form1->resize(start + QSize(100, 100));
    QTRY_COMPARE(Form1->ClientWidth(), 950);
    // A request below the start size ends at exactly the start size, not at 400 x 200 and not at
    // the larger size before it.
    Form1->resize(400, 200);
    QTRY_COMPARE(Form1->size(), start);
    QCOMPARE(Form1->ClientWidth(), 850);
    QCOMPARE(Form1->ClientHeight(), 437);
    QCOMPARE(Form1->Chart1->width(), 505);
}

void tst_D10Window::shortcutsShowWindows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::newRow("F1 shows the notation window") << int(Qt::Key_F1) << "Принятые обозначения";
    QTest::newRow("F6 shows the about window") << int(Qt::Key_F6) << "О программе";
}

void tst_D10Window::shortcutsShowWindows()
{
    QFETCH(int, key);
    QFETCH(QString, caption);
    QVERIFY(fx->active());
    // The static casts give both branches of the conditional the common TForm pointer type. F1
    // maps to Form2; any other key maps to Form3.
    TForm *shown = key == Qt::Key_F1 ? static_cast<TForm *>(Form2) : static_cast<TForm *>(Form3);
    QTest::keyClick(Form1, Qt::Key(key));
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->windowTitle(), caption);
    // A second press brings the same window forward; no other window appears.
    const int windows = QApplication::topLevelWidgets().size();
    // The first press shows another window, so Form1 is made active again before the second key
    // click.
    QApplication::setActiveWindow(Form1);
    QTest::keyClick(Form1, Qt::Key(key));
    QVERIFY(shown->isVisible());
    // An unchanged count of top-level widgets shows the second press reused the window instead of
    // creating one.
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(fx->boxes().empty());
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(tst_D10Window)
#include "tst_d10_window.moc"
