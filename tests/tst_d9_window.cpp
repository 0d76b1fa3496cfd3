// Dromb_9's main window: its start state, the count field and the commands that show the
// other windows.
#include "D9Fixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Dromb9;

class tst_D9Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fx = std::make_unique<D9Fixture>(); }
    void cleanup() { fx.reset(); }

    void startState();
    void countField_data();
    void countField();
    void countSwallowsNonDigits_data();
    void countSwallowsNonDigits();
    void deleteKeyEdits();
    void menuShortcutsWinOverEditors();
    void lowerThenRaiseShowsOldTexts();
    void sampleGridFiltersTyping_data();
    void sampleGridFiltersTyping();
    void commandsShowWindows();

private:
    std::unique_ptr<D9Fixture> fx;
};

void tst_D9Window::startState()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Одномерная выборка"));
    QCOMPARE(Form1->ClientWidth(), 562);
    QCOMPARE(Form1->ClientHeight(), 483);
    QVERIFY(Form1->menuBar()->isVisible());
    // Both sample grids start with the header and 100 numbered rows, one per unit of the count 100
    // shown in Edit1, with numbers padded by two blanks.
    for (TStringGrid *grid : {Form1->StringGrid1, Form1->StringGrid2}) {
        QCOMPARE(grid->RowCount(), 101);
        QCOMPARE(grid->Cells(0, 0), QStringLiteral("   i"));
        QCOMPARE(grid->Cells(1, 0), QStringLiteral("        Xi"));
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("  1"));
        QCOMPARE(grid->Cells(0, 100), QStringLiteral("  100"));
        QCOMPARE(grid->Cells(1, 1), QString());
    }
    // StringGrid3 starts with its header and one blank row.
    QCOMPARE(Form1->StringGrid3->RowCount(), 2);
    QCOMPARE(Form1->StringGrid3->Cells(0, 0), QStringLiteral("     X"));
    QCOMPARE(Form1->StringGrid3->Cells(1, 0), QStringLiteral("       F(X)"));
    QCOMPARE(Form1->StringGrid3->Cells(0, 1), QString());
    for (TLabel *label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
        QCOMPARE(label->Caption(), QString());
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("100"));
    // Button2 starts disabled, so the histogram window cannot be shown before a computation.
    QVERIFY(!Form1->Button2->Enabled());
    QCOMPARE(Form1->Button1->text(), QStringLiteral("Вычислить параметы"));
    QCOMPARE(Form1->N2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    QCOMPARE(Form1->N6->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(Form1->N9->shortcut(), QKeySequence(Qt::Key_F6));
    QVERIFY(!Form2->isVisible() && !Form3->isVisible() && !Form4->isVisible());
    QVERIFY(fx->active());
    QCOMPARE(QApplication::focusWidget(), Form1->StringGrid1);
}

void tst_D9Window::countField_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<QString>("error");
    // Expected rows are the count plus the header. A valid count renumbers the rows without
    // padding, so the first number reads "1"; a failed one leaves the grid as created, with "  1".
    // At count 0 only the header row remains, and the cell read is its Xi heading.
    QTest::newRow("5 leaves five numbered rows") << "5" << 6 << "1" << "";
    QTest::newRow("unchanged 100 drops the blanks") << "100" << 101 << "1" << "";
    QTest::newRow("0 keeps the header row only") << "0" << 1 << "        Xi" << "";
    // An empty field and a value past the 32-bit range fail to convert. 2147483647 converts, but
    // the grid refuses that many rows. Each failure leaves 101 rows.
    QTest::newRow("empty field is an error") << "" << 101 << "  1"
                                             << "'''' is not a valid integer value.";
    QTest::newRow("beyond 32 bits is an error") << "2147483648" << 101 << "  1"
                                                << "''2147483648'' is not a valid integer value.";
    QTest::newRow("absurd count is refused") << "2147483647" << 101 << "  1"
                                             << "Grid too large for operation.";
}

void tst_D9Window::countField()
{
    QFETCH(QString, count);
    QFETCH(int, rows);
    QFETCH(QString, firstNumber);
    QFETCH(QString, error);
    QVERIFY(fx->active());
    // The 7 typed into the first data cell must survive every count, 0 included.
    Form1->StringGrid1->SetCells(1, 1, QStringLiteral("7"));
    Form1->Edit1->setFocus();
    fx->enterCount(count);

    for (TStringGrid *grid : {Form1->StringGrid1, Form1->StringGrid2})
        QCOMPARE(grid->RowCount(), rows);
    // With only the header left, the check reads the header's Xi cell; otherwise it reads the
    // number of row 1.
    const int row = rows == 1 ? 0 : 1;
    QCOMPARE(Form1->StringGrid1->Cells(row == 0 ? 1 : 0, row), firstNumber);
    QCOMPARE(Form1->StringGrid1->Cells(1, 1), QStringLiteral("7"));
    // Success moves the focus to the sample grid and numbers the last row with the count. Failure
    // gives one box and keeps the focus in the count field.
    if (error.isEmpty()) {
        QVERIFY(fx->boxes().empty());
        QCOMPARE(QApplication::focusWidget(), Form1->StringGrid1);
        QCOMPARE(Form1->StringGrid1->Cells(0, rows - 1), rows > 1 ? QString::number(rows - 1) : QStringLiteral("   i"));
        QCOMPARE(Form1->StringGrid2->Cells(0, rows - 1), rows > 1 ? QString::number(rows - 1) : QStringLiteral("   i"));
    } else {
        QCOMPARE(fx->boxes().size(), size_t(1));
        QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
        QCOMPARE(fx->boxes()[0].text, error);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    }
    QCOMPARE(Form1->Edit1->Text(), count);
    // The header stays fixed unless the count was 0.
    QCOMPARE(Form1->StringGrid1->FixedRows(), rows == 1 ? 0 : 1);
}

void tst_D9Window::countSwallowsNonDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The \b is a backspace, so 12\b3 leaves 13. Only ASCII digits are kept; digits of other
    // scripts are swallowed too.
    QTest::newRow("digits and backspace pass") << "12\b3" << "13";
    QTest::newRow("letters, blank, signs and separators are swallowed") << "a -,.+E4" << "4";
    QTest::newRow("Cyrillic and other scripts are swallowed") << QString::fromUtf8("бю٥５1") << "1";
    QTest::newRow("control characters are swallowed") << QString(QChar(0x16)) + QChar(0x1b) + "9" << "9";
}

void tst_D9Window::countSwallowsNonDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Form1->Edit1->clear();
    typeText(Form1->Edit1, typed);
    QCOMPARE(Form1->Edit1->Text(), text);
    // Typing alone does not apply the count, so the grid keeps its 101 rows.
    QCOMPARE(Form1->StringGrid1->RowCount(), 101);
}

void tst_D9Window::deleteKeyEdits()
{
    QVERIFY(fx->active());
    // X11 gives Delete the character U+007F; it acts on the text and is not filtered.
    const auto pressDelete = [](QWidget *w) {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    };
    // Delete at the start of 100 removes the 1, leaving 00.
    Form1->Edit1->setFocus();
    Form1->Edit1->setCursorPosition(0);
    pressDelete(Form1->Edit1);
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("00"));

    TStringGrid *grid = Form1->StringGrid1;
    grid->setFocus();
    // Model indexes leave out the fixed column and row, so index (0, 0) is Cells(1, 1).
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Typing opens the grid's editor. The Delete at position 1 removes the 2 of 123, and Tab
    // commits 13.
    typeText(nullptr, QStringLiteral("123"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setCursorPosition(1);
    pressDelete(editor);
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(grid->Cells(1, 1), QStringLiteral("13"));
}

void tst_D9Window::menuShortcutsWinOverEditors()
{
    QVERIFY(fx->active());
    // N3 is counted whether the focus is in the count field or in a grid editor. The key is only
    // pressed, not released.
    QSignalSpy exportSample(Form1->N3, &QAction::triggered);
    // Ctrl+E types U+0005 on X11; a line edit would take it as "end of line".
    Form1->Edit1->setFocus();
    QTest::sendKeyEvent(QTest::Press, Form1->Edit1, Qt::Key_E, QString(QChar(5)), Qt::ControlModifier);
    QCOMPARE(exportSample.count(), 1);

    TStringGrid *grid = Form1->StringGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    typeText(nullptr, QStringLiteral("1"));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_E, QString(QChar(5)), Qt::ControlModifier);
    QCOMPARE(exportSample.count(), 2);
    // The editor keeps its text, so the shortcut did not act on it.
    QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QStringLiteral("1"));
}

void tst_D9Window::lowerThenRaiseShowsOldTexts()
{
    Form1->StringGrid1->SetCells(1, 8, QStringLiteral("8"));
    Form1->StringGrid2->SetCells(1, 8, QStringLiteral("series"));
    // Lowering the count to 3 hides rows but keeps their texts in both grids. Raising it to 10
    // shows them again, with row 8 renumbered.
    fx->enterCount(QStringLiteral("3"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 4);
    fx->enterCount(QStringLiteral("0"));
    fx->enterCount(QStringLiteral("10"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 11);
    QCOMPARE(Form1->StringGrid1->Cells(1, 8), QStringLiteral("8"));
    QCOMPARE(Form1->StringGrid2->Cells(1, 8), QStringLiteral("series"));
    QCOMPARE(Form1->StringGrid1->Cells(0, 8), QStringLiteral("8"));
    // The header row turned ordinary at count 0 and stays so: row 0 is the first data row.
    QCOMPARE(Form1->StringGrid1->FixedRows(), 0);
    // With no fixed row, the header text is model row 0.
    QCOMPARE(Form1->StringGrid1->model()->index(0, 0).data().toString(), QStringLiteral("        Xi"));
}

void tst_D9Window::sampleGridFiltersTyping_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    // The typed separator is turned into the current one, and the minus sign passes; letters,
    // blanks, plus and Enter are swallowed.
    QTest::newRow("comma: point becomes comma") << QChar(',') << "-1.5" << "-1,5";
    QTest::newRow("point: comma becomes point") << QChar('.') << "2,25" << "2.25";
    QTest::newRow("comma: letters, blanks, Enter swallowed") << QChar(',') << "3 e+x\r4" << "34";
}

void tst_D9Window::sampleGridFiltersTyping()
{
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    SeparatorScope scope(separator);
    QVERIFY(fx->active());
    TStringGrid *grid = Form1->StringGrid1;
    grid->setFocus();
    // Model row 1 is the second data row, Cells(1, 2).
    grid->setCurrentIndex(grid->model()->index(1, 0));
    typeText(nullptr, typed);
    // Tab commits the editor's text to the cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(grid->Cells(1, 2), cell);
}

void tst_D9Window::commandsShowWindows()
{
    int shows = 0;
    // OnShow counts the shows. A click while the window is open raises it without a second show;
    // after Close, the next click shows it again.
    Form2->OnShow = [&] { ++shows; };
    Form1->Button2->SetEnabled(true);
    Form1->Button2->click();
    QVERIFY(Form2->isVisible());
    Form1->Button2->click();
    QCOMPARE(shows, 1);
    Form2->Close();
    Form1->Button2->click();
    QCOMPARE(shows, 2);

    Form1->N8->trigger();
    QVERIFY(Form3->isVisible());
    // The notation and about windows can be open together. Closing one hides it, and its command
    // shows it again.
    Form1->N9->trigger();
    QVERIFY(Form4->isVisible());
    Form3->Close();
    QVERIFY(!Form3->isVisible());
    Form1->N8->trigger();
    QVERIFY(Form3->isVisible());
}

QTEST_MAIN(tst_D9Window)
#include "tst_d9_window.moc"
