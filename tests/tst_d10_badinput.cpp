// Dromb_10's main window in a real X server against bad input: files that cannot be read,
// files of odd bytes, huge files, pipes and devices, a Cyrillic name with blanks typed into
// the real file dialog, exports and chart bitmaps where nothing can be written, absurd
// counts. The user's pairs are typed in and computed first. A failure shows its error box
// and leaves every text and the chart as they were; an import that succeeds replaces the
// pairs, as designed, and nothing else.
#include "BadInput.h"
#include "D10Fixture.h"

using namespace Dromb10;
using namespace BadInput;

class tst_D10BadInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(files.isValid() && writeFiles(files.path())); }
    void cleanupTestCase() { releaseFiles(files.path()); }
    void init();
    void cleanup()
    {
        fx.reset();
        comma.reset();
        setFileDialogAnswerer({});
    }

    void importRefused_data();
    void importRefused();
    void importedAsDesigned_data();
    void importedAsDesigned();
    void oneHugeToken();
    void exportRefused_data();
    void exportRefused();
    void exportInPlace_data();
    void exportInPlace();
    void countRefused_data();
    void countRefused();
    void cyrillicNameThroughRealDialog();

private:
    QString path(const QString &name) const { return QDir(files.path()).filePath(name); }
    Program program() const
    {
        return {Form1, Form1->Edit1, Form1->StringGrid1, QStringLiteral("ДРОМБ 10"), &fx->boxes()};
    }
    // After an import of `pairs` (X and Y texts): the grid is theirs, the rest what the user had.
    void checkImported(const QList<QStringList> &pairs);
    void checkUnchanged();

    QTemporaryDir files;
    DialogSettingsAside settings;
    std::unique_ptr<SeparatorScope> comma;
    std::unique_ptr<D10Fixture> fx;
    WindowState typed; // what the user had before the command under test
};

// The user's pairs, typed into the real window and computed: "3" and Enter in the count
// field, then X and Y of each row into their cells, then a click on "Вычислить параметры".
void tst_D10BadInput::init()
{
    // A failed init() is not followed by cleanup(): the last fixture goes before the next
    // sets the program's window pointers.
    fx.reset();
    comma = std::make_unique<SeparatorScope>(QLatin1Char(','));
    fx = std::make_unique<D10Fixture>();
    QVERIFY(fx->active());
    typeCount(Form1->Edit1, QStringLiteral("3"));
    typeCells(Form1->StringGrid1, {{"1.5", "2"}, {"2", "4"}, {"3", "5"}});
    click(Form1->Button1);
    QVERIFY(fx->boxes().empty());
    typed = WindowState::take();
    QCOMPARE(Form1->StringGrid1->RowCount(), 4);
    QCOMPARE(Form1->StringGrid1->Cells(1, 1), QStringLiteral("1,5"));
    QCOMPARE(Form1->StringGrid1->Cells(2, 3), QStringLiteral("5"));
    QCOMPARE(Form1->Label1->Caption(), QStringLiteral("2,1667"));
    QCOMPARE(Form1->Series2->Count(), 3);
}

void tst_D10BadInput::checkImported(const QList<QStringList> &pairs)
{
    QVERIFY(fx->boxes().empty());
    const int k = int(pairs.size());
    QCOMPARE(Form1->StringGrid1->RowCount(), k + 1);
    for (int r = 1; r <= k; ++r) {
        QCOMPARE(Form1->StringGrid1->Cells(0, r), QString::number(r));
        QCOMPARE(Form1->StringGrid1->Cells(1, r), pairs[r - 1][0]);
        QCOMPARE(Form1->StringGrid1->Cells(2, r), pairs[r - 1][1]);
    }
    const WindowState now = WindowState::take();
    QCOMPARE(now.count, QString::number(k));
    QCOMPARE(now.labels, typed.labels);
    QCOMPARE(now.chart, typed.chart);
}

void tst_D10BadInput::checkUnchanged()
{
    const WindowState now = WindowState::take();
    QCOMPARE(now.grid, typed.grid);
    QCOMPARE(now.labels, typed.labels);
    QCOMPARE(now.chart, typed.chart);
    QCOMPARE(now.count, typed.count);
}

void tst_D10BadInput::importRefused_data()
{
    addImportRefusedRows();
}

void tst_D10BadInput::importRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, unprivileged);
    QFETCH(QString, error);
    checkRefused(program(), Qt::Key_I, path(name), unprivileged, error);
    if (QTest::currentTestFailed())
        return;
    checkUnchanged();
    checkAnswers(program());
}

void tst_D10BadInput::importedAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QStringList>>("pairs");
    QTest::addColumn<bool>("compute");
    QTest::addColumn<QString>("firstBad"); // the text the computation then names
    QTest::newRow("binary file: a PNG image, read up to its 0x1A")
        << png << QList<QStringList>{{pngToken, ""}} << true << pngToken;
    QTest::newRow("NUL bytes belong to the tokens")
        << nulBytes
        << QList<QStringList>{{QString::fromLatin1("1,5\0x", 5), QString(QChar(0))}, {"7", ""}}
        << false << QString();
    QTest::newRow("0x1A only: no token, one empty row")
        << subOnly << QList<QStringList>{{"", ""}} << true << "";
    QTest::newRow("CR-only line ends join into one token")
        << crOnly << QList<QStringList>{{"1,523", ""}} << false << QString();
    QTest::newRow("UTF-8 Cyrillic words read as 1251")
        << utf8 << QList<QStringList>{{utf8Hello, utf8World}, {"1,5", "2"}} << true << utf8Hello;
}

void tst_D10BadInput::importedAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QList<QStringList>, pairs);
    QFETCH(bool, compute);
    QFETCH(QString, firstBad);
    answerWith(path(name));
    pressCommand(Form1, Qt::Key_I);
    checkImported(pairs);
    if (!compute || QTest::currentTestFailed())
        return;

    typed = WindowState::take();
    click(Form1->Button1);
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("'%1' is not a valid floating point value.").arg(firstBad));
    checkUnchanged();
}

// One token of 100 MB: one row holding it whole as X; the grid shows it and goes on.
void tst_D10BadInput::oneHugeToken()
{
    importHugeToken(program(), path(oneToken));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Form1->StringGrid1->Cells(2, 1), QString());
    const WindowState now = WindowState::take(false);
    QCOMPARE(now.labels, typed.labels);
    QCOMPARE(now.chart, typed.chart);
}

void tst_D10BadInput::exportRefused_data()
{
    QTest::addColumn<int>("key"); // with Ctrl: the command
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // %1: the file's full path
    const QString denied = QStringLiteral("Cannot create file \"%1\". Permission denied.");
    const QString noReader = QStringLiteral("Cannot create file \"%1\". No such device or address.");
    QTest::newRow("pairs, full disk, new file") << int(Qt::Key_E) << int(FullDisk) << "new.txt" << "Stream write error.";
    QTest::newRow("pairs, full disk, old file kept whole")
        << int(Qt::Key_E) << int(FullDisk) << "old.txt" << "Stream write error.";
    QTest::newRow("chart bitmap, full disk, old file kept whole")
        << int(Qt::Key_D) << int(FullDisk) << "old.bmp" << "Stream write error.";
    QTest::newRow("pairs, read-only folder, new file") << int(Qt::Key_E) << int(ReadOnlyFolder) << "new.txt" << denied;
    QTest::newRow("chart bitmap, read-only folder, new file")
        << int(Qt::Key_D) << int(ReadOnlyFolder) << "new.bmp" << denied;
    QTest::newRow("pairs, a named pipe nobody reads") << int(Qt::Key_E) << int(FilesFolder) << namedPipe << noReader;
    QTest::newRow("chart bitmap, a named pipe nobody reads")
        << int(Qt::Key_D) << int(FilesFolder) << namedPipe << noReader;
    // More than a pipe holds: the export gives up once nothing has moved for 5 s.
    QTest::newRow("chart bitmap, a named pipe whose reader never reads")
        << int(Qt::Key_D) << int(UnreadPipe) << namedPipe << "Stream write error.";
}

void tst_D10BadInput::exportRefused()
{
    QFETCH(int, key);
    QFETCH(int, place);
    QFETCH(QString, name);
    QFETCH(QString, error);
    const ExportTarget target(Place(place), files.path(), name,
                              {QStringLiteral("old.txt"), QStringLiteral("old.bmp")});
    QVERIFY(target.isValid());
    checkRefused(program(), key, target.path(), place != FullDisk, error);
    target.checkUntouched();
    if (QTest::currentTestFailed())
        return;
    checkUnchanged();
    checkAnswers(program());
}

void tst_D10BadInput::exportInPlace_data()
{
    QTest::addColumn<int>("key"); // with Ctrl: the command
    QTest::addColumn<QString>("extension");
    QTest::newRow("pairs") << int(Qt::Key_E) << ".txt";
    QTest::newRow("chart bitmap") << int(Qt::Key_D) << ".bmp";
}

// A writable file in a folder where the user may create nothing is written in place.
void tst_D10BadInput::exportInPlace()
{
    QFETCH(int, key);
    QFETCH(QString, extension);
    const QString target = writableInReadOnlyFolder(files.path(), inPlace + extension);
    QVERIFY(!target.isEmpty());
    BadInput::exportInPlace(program(), key, target);
    if (extension == QLatin1String(".txt"))
        QCOMPARE(readBytes(target), QByteArray("1,5\t2\r\n2\t4\r\n3\t5\r\n"));
    else
        QCOMPARE(QImage(target, "BMP").size(), Form1->Chart1->size());
    checkUnchanged();
}

void tst_D10BadInput::countRefused_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("2147483647") << "2147483647";
    QTest::newRow("10000001, one row beyond the grid") << "10000001";
}

// The grid keeps its rows and texts; the field keeps what was typed into it.
void tst_D10BadInput::countRefused()
{
    QFETCH(QString, count);
    refuseCount(program(), count);
    typed.count = count;
    checkUnchanged();
}

// The typed pairs exported, then others imported, each through the real file dialog.
void tst_D10BadInput::cyrillicNameThroughRealDialog()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("Мои пары 1.txt")), "4\t5,5\r\n"));
    exportThenImportByTypedNames(program(), dir, QStringLiteral("Мои пары 2"),
                                 QStringLiteral("Мои пары 1.txt"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Мои пары 2.txt"))), QByteArray("1,5\t2\r\n2\t4\r\n3\t5\r\n"));
    checkImported({{QStringLiteral("4"), QStringLiteral("5,5")}});
}

QTEST_MAIN(tst_D10BadInput)
#include "tst_d10_badinput.moc"
