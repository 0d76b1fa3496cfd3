// Dromb_10's file commands through the real main window, their dialogs answered: importing
// and exporting pair files and saving the chart as a bitmap.
#include "D10Fixture.h"

#include "core/FileIO.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>

using namespace Dromb10;

namespace {
// A sample of pairs: each row "x|y".
using Rows = QStringList;

// Answers the file dialogs in turn (a path, or nullopt for a cancel) and keeps what each saw.
class DialogAnswers {
public:
    // Installs this object's lambda as the file-dialog answerer. Each request is recorded in seen,
    // then the front of next is handed out and removed. When next is empty the answer is nullopt,
    // which the commands treat as a cancel.
    DialogAnswers()
    {
        setFileDialogAnswerer([this](const FileDialogRequest &request) {
            seen.push_back(request);
            std::optional<QString> answer;
            if (!next.empty()) {
                answer = next.front();
                next.pop_front();
            }
            return answer;
        });
    }
    // Removes the answerer, because the lambda holds this and must not run after the object is
    // gone. Copying is deleted for the same reason.
    ~DialogAnswers() { setFileDialogAnswerer(nullptr); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    // Answers still to give, in the order the dialogs will open.
    std::deque<std::optional<QString>> next;
    std::vector<FileDialogRequest> seen;
};

TStringGrid *grid()
{
    return Form1->StringGrid1;
}

// Data rows 1 to `last` as "number|x|y".
QStringList gridRows(int last)
{
    QStringList rows;
    for (int r = 1; r <= last; ++r)
        rows << QStringList{grid()->Cells(0, r), grid()->Cells(1, r), grid()->Cells(2, r)}.join('|');
    return rows;
}

// Rows numbered 1, 2, ... without blanks, as an import writes them.
QStringList numbered(const Rows &rows)
{
    QStringList result;
    for (int i = 0; i < rows.size(); ++i)
        result << QString::number(i + 1) + QLatin1Char('|') + rows[i];
    return result;
}

// Sets the grid to exactly these data rows (through the count field) and fills their cells.
void setSample(D10Fixture &fx, const Rows &rows)
{
    // The count goes through the count field, so the grid has exactly rows.size() data rows before
    // any cell is filled. Each row text is split at '|' into its X and Y.
    fx.enterCount(QString::number(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList xy = rows[i].split(QLatin1Char('|'));
        grid()->SetCells(1, i + 1, xy[0]);
        grid()->SetCells(2, i + 1, xy[1]);
    }
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    replaceFile(path, bytes);
    return path;
}

// The six results' texts, as the window shows them.
QStringList results()
{
    QStringList texts;
    // Keeps only what follows the first '=' in each label entry of the window state, which is how
    // these tests read a result value.
    for (const QString &label : WindowState::take().labels)
        texts << label.section(QLatin1Char('='), 1);
    return texts;
}
} // namespace

class tst_D10Files : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fx = std::make_unique<D10Fixture>(); }
    void cleanup() { fx.reset(); }

    void import_data();
    void import();
    void importLeavesHiddenRowsAsTheyWere();
    void importedTextsReachTheComputation_data();
    void importedTextsReachTheComputation();
    void exportWritesEveryRow_data();
    void exportWritesEveryRow();
    void roundTrip_data();
    void roundTrip();
    void dialogSettings();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedImportChangesNothing_data();
    void failedImportChangesNothing();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void chartBitmap();

private:
    std::unique_ptr<D10Fixture> fx;
};

void tst_D10Files::import_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    // Tabs, spaces and line ends all separate tokens. Commas and points stay inside the texts.
    QTest::newRow("two CR LF lines") << QByteArray("1,5\t2\r\n3\t4,25\r\n") << Rows{"1,5|2", "3|4,25"};
    // Tokens pair up in file order whatever line they are on, and the blank line adds nothing. The
    // tokens 1.5, -2E3, 3, the Cyrillic text and the long number give (1.5, -2E3), (3, text) and
    // (long number, empty).
    QTest::newRow("tokens paired regardless of lines, texts unchanged")
        << QByteArray("1.5\r\n-2E3\r\n\r\n3 \xe0\xe1\xe2\t 123456789012345678901234567890")
        << Rows{"1.5|-2E3", "3|абв", "123456789012345678901234567890|"};
    QTest::newRow("odd count leaves the last Y empty") << QByteArray("1 2 3\r\n") << Rows{"1|2", "3|"};
    // An empty file still gives one row, with both cells empty, rather than zero rows.
    QTest::newRow("empty file gives one empty row") << QByteArray() << Rows{"|"};
}

// The grid shows exactly the rows read, numbered without blanks; the header, the labels and
// the chart stay as they were.
void tst_D10Files::import()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QTemporaryDir dir;
    DialogAnswers answers;
    // Labels and both series get values before the import, so comparing the window state before
    // and after shows the import leaves results and chart alone.
    Form1->Label1->SetCaption(QStringLiteral("3,0000"));
    Form1->Label6->SetCaption(QStringLiteral("0,6000"));
    Form1->Series1->AddXY(1, 2.8);
    Form1->Series2->AddXY(1, 2);
    const WindowState before = WindowState::take();

    answers.next.push_back(writeFile(dir, QStringLiteral("пары.txt"), bytes));
    Form1->N2->trigger();

    QVERIFY(fx->boxes().empty());
    // RowCount includes the header, so n pairs give n + 1 rows, and the count field shows n.
    QCOMPARE(grid()->RowCount(), rows.size() + 1);
    QCOMPARE(gridRows(rows.size()), numbered(rows));
    QCOMPARE(Form1->Edit1->Text(), QString::number(rows.size()));
    QCOMPARE(grid()->Cells(1, 0), QStringLiteral("        Xi"));
    QCOMPARE(grid()->FixedRows(), 1);
    const WindowState after = WindowState::take();
    QCOMPARE(after.labels, before.labels);
    QCOMPARE(after.chart, before.chart);
}

void tst_D10Files::importLeavesHiddenRowsAsTheyWere()
{
    QTemporaryDir dir;
    DialogAnswers answers;
    for (int r = 1; r <= 50; ++r) {
        grid()->SetCells(1, r, QStringLiteral("x%1").arg(r));
        grid()->SetCells(2, r, QStringLiteral("y%1").arg(r));
    }
    answers.next.push_back(writeFile(dir, QStringLiteral("3.txt"), "1 2\r\n3 4\r\n5 6\r\n"));
    Form1->N2->trigger();
    // After the import the grid has 3 data rows plus the header, and its model exposes just those
    // 3.
    QCOMPARE(grid()->RowCount(), 4);
    QCOMPARE(grid()->model()->rowCount(), 3);
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("3"));

    // Growing the count back to 50 brings back rows 4 to 50 with their old texts and their
    // start-up numbering. This shows the import wrote only the rows it read.
    fx->enterCount(QStringLiteral("50"));
    QCOMPARE(grid()->RowCount(), 51);
    QCOMPARE(gridRows(3), QStringList({"1|1|2", "2|3|4", "3|5|6"}));
    for (int r = 4; r <= 50; ++r)
        QCOMPARE(gridRows(50)[r - 1], QStringLiteral("  %1|x%1|y%1").arg(r));
    QVERIFY(fx->boxes().empty());
}

void tst_D10Files::importedTextsReachTheComputation_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("error");
    const QByteArray commas("1\t2\r\n2\t4\r\n3\t5\r\n4\t4\r\n5\t5,5\r\n");
    const QByteArray points("1\t2\r\n2\t4\r\n3\t5\r\n4\t4\r\n5\t5.5\r\n");
    // Worked numbers for Y 2,4,5,4,5.5. The mean is 4.1. The products with the X deviations are
    // 4.2, 0.1, 0, −0.1 and 2.8, which sum to 7, and 7 / 4 gives 1.75. The Y variance is 7.2 / 4 =
    // 1.8, so r = 1.75 / √(2.5·1.8) = 0.825. The slope is 1.75 / 2.5 = 0.7 and the intercept is
    // 4.1 − 0.7·3 = 2.0.
    const QStringList computed{"3,0000", "4,1000", "1,7500", "0,8250", "2,0000", "0,7000"};
    QTest::newRow("commas under a comma") << QChar(',') << commas << computed << QString();
    QTest::newRow("points under a point") << QChar('.') << points << computed << QString();
    // A file written with the other separator still imports. The press then stops at the first
    // cell the current separator rejects, and the labels keep their empty start-up texts.
    QTest::newRow("points under a comma stop at the cell")
        << QChar(',') << points << QStringList(6, QString())
        << "'5.5' is not a valid floating point value.";
    QTest::newRow("commas under a point stop at the cell")
        << QChar('.') << commas << QStringList(6, QString())
        << "'5,5' is not a valid floating point value.";
    // Five tokens pair as (1,2), (3,4) and (5, empty), so the error names the empty text.
    QTest::newRow("odd count: the empty Y is named")
        << QChar(',') << QByteArray("1 2 3 4 5") << QStringList(6, QString())
        << "'' is not a valid floating point value.";
}

// The import converts nothing: the next "Вычислить параметры" reads the texts as the file held them.
void tst_D10Files::importedTextsReachTheComputation()
{
    QFETCH(QChar, separator);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, labels);
    QFETCH(QString, error);
    SeparatorScope scope(separator);
    QTemporaryDir dir;
    DialogAnswers answers;
    answers.next.push_back(writeFile(dir, QStringLiteral("pairs.txt"), bytes));
    Form1->N2->trigger();
    QVERIFY(fx->boxes().empty());

    Form1->Button1->click();
    QCOMPARE(results(), withSeparator(labels));
    if (error.isEmpty()) {
        QVERIFY(fx->boxes().empty());
        QCOMPARE(Form1->Series2->Count(), 5);
    } else {
        QCOMPARE(fx->boxes().size(), size_t(1));
        QCOMPARE(fx->boxes()[0].text, error);
    }
}

void tst_D10Files::exportWritesEveryRow_data()
{
    QTest::addColumn<Rows>("rows"); // empty: the start-up grid
    QTest::addColumn<QByteArray>("bytes");
    // A fresh grid has 50 data rows with empty cells. Each one is written as a lone tab followed
    // by CR LF.
    QByteArray startUp;
    for (int r = 0; r < 50; ++r)
        startUp += "\t\r\n";
    QTest::newRow("start-up grid: 50 empty rows") << Rows{} << startUp;
    // Empty fields are written as nothing on their side of the tab, so every row keeps its line in
    // the file.
    QTest::newRow("empty fields kept")
        << Rows{"1|2", "3|", "|6", "|"} << QByteArray("1\t2\r\n3\t\r\n\t6\r\n\t\r\n");
    QTest::newRow("texts unchanged, long and Cyrillic ones whole")
        << Rows{"1,5|-2E-5", "abc|1.5", "123456789012345,25|ёж"}
        << QByteArray("1,5\t-2E-5\r\nabc\t1.5\r\n123456789012345,25\t\xb8\xe6\r\n");
}

void tst_D10Files::exportWritesEveryRow()
{
    QFETCH(Rows, rows);
    QFETCH(QByteArray, bytes);
    if (!rows.isEmpty())
        setSample(*fx, rows);
    const QStringList gridBefore = gridRows(grid()->RowCount() - 1);
    QTemporaryDir dir;
    // The existing file is longer than the new contents, so an exact match with the expected bytes
    // shows that no old tail was left behind.
    const QString path = writeFile(dir, QStringLiteral("Двумерная выборка.txt"), "old contents, longer than the new");
    DialogAnswers answers;
    answers.next.push_back(path);
    Form1->N3->trigger();

    QVERIFY(fx->boxes().empty());
    QCOMPARE(readWholeFile(path), bytes);
    QCOMPARE(gridRows(grid()->RowCount() - 1), gridBefore);
}

void tst_D10Files::roundTrip_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("back");
    QTest::newRow("texts of up to 9 characters come back")
        << Rows{"1,5|2", "-0,25|1E-5", "abc|абвгдеёжз"} << Rows{"1,5|2", "-0,25|1E-5", "abc|абвгдеёжз"};
    // Export writes "3\t\r\n" for the empty Y, but import pairs tokens across lines. The tokens 1
    // 2 3 5 6 therefore come back as (1,2), (3,5) and (6, empty).
    QTest::newRow("an empty Y shifts the pairs after it")
        << Rows{"1|2", "3|", "5|6"} << Rows{"1|2", "3|5", "6|"};
}

void tst_D10Files::roundTrip()
{
    QFETCH(Rows, rows);
    QFETCH(Rows, back);
    setSample(*fx, rows);
    QTemporaryDir dir;
    DialogAnswers answers;
    const QString path = dir.filePath(QStringLiteral("pairs.txt"));
    // The same path answers the export dialog and then the import dialog.
    answers.next = {path, path};
    Form1->N3->trigger();
    // The count goes to 50 in between, so the checks below pass only if the import sets the row
    // count to the number of pairs read.
    fx->enterCount(QStringLiteral("50"));
    Form1->N2->trigger();

    QVERIFY(fx->boxes().empty());
    QCOMPARE(gridRows(back.size()), numbered(back));
    QCOMPARE(grid()->RowCount(), back.size() + 1);
    QCOMPARE(Form1->Edit1->Text(), QString::number(back.size()));
}

// The save dialog is set anew by each command; the open dialog keeps its own settings and
// proposes the file chosen in the last confirmed import. Names typed without an extension
// get the command's.
void tst_D10Files::dialogSettings()
{
    QVERIFY(fx->active());
    QTemporaryDir dir;
    DialogAnswers answers;
    const QString pairs = writeFile(dir, QStringLiteral("a.txt"), "1 2");
    // Six answers for the six key presses below, which the expected requests show as export,
    // chart, export and three imports. The imports are of a.txt, a cancel, and b.txt, which was
    // never written.
    answers.next = {dir.filePath("sample"), dir.filePath("chart"), dir.filePath("sample2"),
                    pairs, std::nullopt, dir.filePath("b.txt")};
    QTest::keyClick(Form1, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(Form1, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Form1, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(Form1, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(Form1, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(Form1, Qt::Key_I, Qt::ControlModifier);

    const QString txt = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    const QString bmp = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp");
    const QString exportTitle = QStringLiteral("Экспорт выборки");
    const QString exportName = QStringLiteral("Двумерная выборка");
    const QString importTitle = QStringLiteral("Импорт выборки");
    // The open dialog first proposes no name and then a.txt. After the cancelled import it still
    // proposes a.txt, so a cancel leaves the proposal as it was.
    const QList<QStringList> expected{
        {"save", exportTitle, exportName, txt, "txt"},
        {"save", QStringLiteral("Сохранение диаграммы"), QStringLiteral("Диаграмма"), bmp, "bmp"},
        {"save", exportTitle, exportName, txt, "txt"},
        {"open", importTitle, QString(), txt, "txt"},
        {"open", importTitle, pairs, txt, "txt"},
        {"open", importTitle, pairs, txt, "txt"},
    };
    QList<QStringList> seen;
    for (const FileDialogRequest &r : answers.seen)
        seen << QStringList{r.save ? "save" : "open", r.title, r.fileName, r.filter, r.defaultExt};
    QCOMPARE(seen, expected);

    // The last import's file did not exist: the error box, and the sample of the one before.
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(gridRows(1), QStringList{"1|1|2"});
    // Only the three saved files and a.txt are in the folder; neither the cancel nor the failed
    // import created anything.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({"a.txt", "chart.bmp", "sample.txt", "sample2.txt"}));
}

void tst_D10Files::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("import") << "N2";
    QTest::newRow("export") << "N3";
    QTest::newRow("chart saving") << "N4";
}

void tst_D10Files::cancelChangesNothing()
{
    QFETCH(QString, command);
    setSample(*fx, {"1|2", "3|4"});
    // The count field gets "7" without being entered, and the check below shows that a cancelled
    // command leaves this text alone.
    Form1->Edit1->SetText(QStringLiteral("7"));
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // The current folder is moved into the empty temporary folder, so anything written relative to
    // it would show up there. It is restored before the checks, because a failing QCOMPARE returns
    // at once.
    QDir::setCurrent(dir.path());
    DialogAnswers answers;
    answers.next.push_back(std::nullopt);
    Form1->findChild<QAction *>(command)->trigger();
    QDir::setCurrent(before);

    // Each command opened exactly one dialog.
    QCOMPARE(answers.seen.size(), size_t(1));
    QVERIFY(QDir(dir.path()).isEmpty());
    QCOMPARE(grid()->RowCount(), 3);
    QCOMPARE(gridRows(2), QStringList({"  1|1|2", "  2|3|4"}));
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("7"));
    QVERIFY(fx->boxes().empty());
}

void tst_D10Files::failedImportChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("tokens"); // written one to a line; -1: no file of that name
    QTest::addColumn<QString>("error"); // %1: the full path
    QTest::newRow("missing file") << "нет.txt" << qint64(-1)
                                  << "Cannot open file \"%1\". No such file or directory.";
    QTest::newRow("a folder") << "folder.txt" << qint64(-1) << "Cannot open file \"%1\". Is a directory.";
    // One pair more than the grid's 10,000,000 data rows.
    QTest::newRow("more rows than the grid holds")
        << "big.txt" << qint64(20'000'001) << "Grid too large for operation.";
}

void tst_D10Files::failedImportChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(qint64, tokens);
    QFETCH(QString, error);
    setSample(*fx, {"1|2", "3|4"});
    QTemporaryDir dir;
    // The folder is created in every row, so that "folder.txt" names a directory in the folder
    // row.
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    const QString path = dir.filePath(name);
    if (tokens >= 0)
        writeFile(dir, name, QByteArray("1\n").repeated(tokens));
    DialogAnswers answers;
    answers.next.push_back(path);
    Form1->N2->trigger();

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 10"));
    // Messages that name the file get the full path filled in.
    QCOMPARE(fx->boxes()[0].text, error.contains("%1") ? error.arg(path) : error);
    QCOMPARE(grid()->RowCount(), 3);
    QCOMPARE(gridRows(2), QStringList({"  1|1|2", "  2|3|4"}));
    // The count field still shows the 2 that setSample entered.
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("2"));
}

void tst_D10Files::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name"); // within a fresh folder
    QTest::addColumn<QString>("error"); // %1: the full path
    QTest::newRow("export into a missing folder")
        << "N3" << "нет/a.txt" << "Cannot create file \"%1\". No such file or directory.";
    QTest::newRow("export onto a folder") << "N3" << "folder.txt" << "Cannot create file \"%1\". Is a directory.";
    QTest::newRow("export to a full disk") << "N3" << "full.txt" << "Stream write error.";
    QTest::newRow("chart into a missing folder")
        << "N4" << "нет/a.bmp" << "Cannot create file \"%1\". No such file or directory.";
}

void tst_D10Files::failedSaveIsReported()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    // A link to /dev/full can be opened for writing, but every write to it fails for lack of
    // space. That gives the write error of the full-disk row.
    QFile::link(QStringLiteral("/dev/full"), dir.filePath(QStringLiteral("full.txt")));
    // The link resolves to a device file, which QDir lists only with the System filter. Comparing
    // this listing before and after shows that a failed save leaves no new entry.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const QString path = dir.filePath(name);
    DialogAnswers answers;
    answers.next.push_back(path);
    Form1->findChild<QAction *>(command)->trigger();

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 10"));
    QCOMPARE(fx->boxes()[0].text, error.contains("%1") ? error.arg(path) : error);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
}

// The chart as it shows: its size on screen, on white, with the points drawn; after the
// window grows, the bitmap grows with it. An existing file is replaced.
void tst_D10Files::chartBitmap()
{
    QVERIFY(fx->active());
    setSample(*fx, {"1|2", "2|4", "3|5", "4|4", "5|5"});
    // The computation fills both series, so the bitmap has points to show.
    Form1->Button1->click();
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("Диаграмма.bmp"), "not a bitmap");
    DialogAnswers answers;
    answers.next = {path, path};

    Form1->N4->trigger();
    QImage image(path, "BMP");
    QCOMPARE(image.size(), Form1->Chart1->size());
    QCOMPARE(image.size(), QSize(505, 437));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    bool red = false, blue = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bitmap must contain both pure red and pure blue pixels somewhere, from the
            // chart's drawing.
            red = red || c == QColor(Qt::red);
            blue = blue || c == QColor(Qt::blue);
        }
    QVERIFY(red && blue);

    // The window grows by 100 × 50 and the chart grows by the same amounts. QTRY_COMPARE waits
    // until the resize has been handled.
    Form1->resize(Form1->width() + 100, Form1->height() + 50);
    QTRY_COMPARE(Form1->Chart1->size(), QSize(605, 487));
    Form1->N4->trigger();
    // The second save replaces the first bitmap at the new size.
    QCOMPARE(QImage(path, "BMP").size(), QSize(605, 487));
    QVERIFY(fx->boxes().empty());
}

QTEST_MAIN(tst_D10Files)
#include "tst_d10_files.moc"
