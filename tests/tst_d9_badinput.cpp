// Dromb_9's main window in a real X server against bad input: files that cannot be read,
// files of odd bytes, huge files, pipes and devices, a Cyrillic name with blanks typed into
// the real file dialog, exports where nothing can be written, absurd counts. The user's
// sample is typed in and computed first. A failure shows its error box and leaves every text
// as it was; an import that succeeds replaces the sample, as designed, and nothing else.
#include "BadInput.h"
#include "D9Fixture.h"

using namespace Dromb9;
using namespace BadInput;

class tst_D9BadInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(files.isValid() && writeFiles(files.path())); }
    void cleanupTestCase() { releaseFiles(files.path()); }
    void init();
    void cleanup()
    {
        fx.reset();
        comma.reset();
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
        return {Form1, Form1->Edit1, Form1->StringGrid1, QStringLiteral("ДРОМБ 9"), &fx->boxes()};
    }
    // After an import of `values`: the sample is theirs, the rest what the user had.
    void checkImported(const QStringList &values);
    // Every grid and label, the count field and the button as `before`.
    void checkUnchanged(const WindowState &before);

    QTemporaryDir files;
    DialogSettingsAside settings;
    std::unique_ptr<SeparatorScope> comma;
    std::unique_ptr<D9Fixture> fx;
    WindowState typed; // what the user had before the command under test
    QStringList typedSeries;
};

// The user's sample, typed into the real window and computed: "3" and Enter in the count
// field, then each value into its cell, then a click on "Вычислить параметы".
void tst_D9BadInput::init()
{
    // A failed init() is not followed by cleanup(): the last fixture goes before the next
    // sets the program's window pointers.
    fx.reset();
    comma = std::make_unique<SeparatorScope>(QLatin1Char(','));
    fx = std::make_unique<D9Fixture>();
    QVERIFY(fx->active());
    typeCount(Form1->Edit1, QStringLiteral("3"));
    typeCells(Form1->StringGrid1, {{"1.5"}, {"2"}, {"3"}});
    click(Form1->Button1);
    QVERIFY(fx->boxes().empty());
    typed = WindowState::take();
    typedSeries = {Form1->StringGrid2->Cells(1, 1), Form1->StringGrid2->Cells(1, 2),
                   Form1->StringGrid2->Cells(1, 3)};
    QCOMPARE(Form1->StringGrid1->RowCount(), 4);
    QCOMPARE(Form1->StringGrid1->Cells(1, 1), QStringLiteral("1,5"));
    QCOMPARE(Form1->StringGrid1->Cells(1, 3), QStringLiteral("3"));
    QCOMPARE(Form1->StringGrid2->Cells(1, 1), QStringLiteral("1,5"));
    QCOMPARE(Form1->Label1->Caption(), QStringLiteral("2,1667"));
    QCOMPARE(Form1->StringGrid3->RowCount(), 5);
}

void tst_D9BadInput::checkImported(const QStringList &values)
{
    QVERIFY(fx->boxes().empty());
    const int k = int(values.size());
    const WindowState now = WindowState::take();
    QCOMPARE(Form1->StringGrid1->RowCount(), k + 1);
    QCOMPARE(Form1->StringGrid2->RowCount(), k + 1);
    for (int r = 1; r <= k; ++r) {
        QCOMPARE(Form1->StringGrid1->Cells(0, r), QString::number(r));
        QCOMPARE(Form1->StringGrid1->Cells(1, r), values[r - 1]);
        QCOMPARE(Form1->StringGrid2->Cells(0, r), QString::number(r));
        // The series of the typed sample stays until the next computation.
        QCOMPARE(Form1->StringGrid2->Cells(1, r), typedSeries.value(r - 1));
    }
    QCOMPARE(Form1->Edit1->Text(), QString::number(k));
    QCOMPARE(now.table, typed.table);
    QCOMPARE(now.labels, typed.labels);
    QVERIFY(Form1->Button2->Enabled());
}

void tst_D9BadInput::checkUnchanged(const WindowState &before)
{
    const WindowState now = WindowState::take();
    QCOMPARE(now.sample, before.sample);
    QCOMPARE(now.series, before.series);
    QCOMPARE(now.table, before.table);
    QCOMPARE(now.labels, before.labels);
    QCOMPARE(now.count, before.count);
    QCOMPARE(now.more, before.more);
}

void tst_D9BadInput::importRefused_data()
{
    addImportRefusedRows();
}

void tst_D9BadInput::importRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, unprivileged);
    QFETCH(QString, error);
    checkRefused(program(), Qt::Key_I, path(name), unprivileged, error);
    if (QTest::currentTestFailed())
        return;
    checkUnchanged(typed);
    checkAnswers(program());
}

void tst_D9BadInput::importedAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("compute");
    QTest::addColumn<QString>("firstBad"); // the text the computation then names
    QTest::newRow("binary file: a PNG image, read up to its 0x1A")
        << png << QStringList{pngToken} << true << pngToken;
    QTest::newRow("NUL bytes belong to the tokens")
        << nulBytes << QStringList{QString::fromLatin1("1,5\0x", 5), QString(QChar(0)), "7"}
        << false << QString();
    QTest::newRow("0x1A only: no token, one empty row") << subOnly << QStringList{""} << true << "";
    QTest::newRow("CR-only line ends join into one token")
        << crOnly << QStringList{"1,523"} << false << QString();
    QTest::newRow("UTF-8 Cyrillic words read as 1251")
        << utf8 << QStringList{utf8Hello, utf8World, "1,5", "2"} << true << utf8Hello;
}

void tst_D9BadInput::importedAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QFETCH(bool, compute);
    QFETCH(QString, firstBad);
    answerWith(path(name));
    pressCommand(Form1, Qt::Key_I);
    checkImported(values);
    if (!compute || QTest::currentTestFailed())
        return;

    const WindowState imported = WindowState::take();
    click(Form1->Button1);
    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("'%1' is not a valid floating point value.").arg(firstBad));
    checkUnchanged(imported);
}

// One token of 100 MB: one row holding it whole; the grid shows it and goes on.
void tst_D9BadInput::oneHugeToken()
{
    importHugeToken(program(), path(oneToken));
    if (QTest::currentTestFailed())
        return;
    const WindowState now = WindowState::take(false);
    QCOMPARE(now.table, typed.table);
    QCOMPARE(now.labels, typed.labels);
}

void tst_D9BadInput::exportRefused_data()
{
    QTest::addColumn<int>("key"); // with Ctrl: the export command
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // %1: the file's full path
    const QString denied = QStringLiteral("Cannot create file \"%1\". Permission denied.");
    QTest::newRow("sample, full disk, new file") << int(Qt::Key_E) << int(FullDisk) << "new.txt" << "Stream write error.";
    QTest::newRow("sample, full disk, old file kept whole")
        << int(Qt::Key_E) << int(FullDisk) << "old.txt" << "Stream write error.";
    QTest::newRow("variation series, full disk, old file kept whole")
        << int(Qt::Key_W) << int(FullDisk) << "old.txt" << "Stream write error.";
    QTest::newRow("sample, read-only folder, new file") << int(Qt::Key_E) << int(ReadOnlyFolder) << "new.txt" << denied;
    QTest::newRow("sample, a named pipe nobody reads")
        << int(Qt::Key_E) << int(FilesFolder) << namedPipe << "Cannot create file \"%1\". No such device or address.";
}

void tst_D9BadInput::exportRefused()
{
    QFETCH(int, key);
    QFETCH(int, place);
    QFETCH(QString, name);
    QFETCH(QString, error);
    const ExportTarget target(Place(place), files.path(), name, {QStringLiteral("old.txt")});
    QVERIFY(target.isValid());
    checkRefused(program(), key, target.path(), place != FullDisk, error);
    target.checkUntouched();
    if (QTest::currentTestFailed())
        return;
    checkUnchanged(typed);
    checkAnswers(program());
}

void tst_D9BadInput::exportInPlace_data()
{
    QTest::addColumn<int>("key"); // with Ctrl: the export command
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("sample") << int(Qt::Key_E) << QByteArray("1,5\r\n2\r\n3\r\n");
    QTest::newRow("variation series") << int(Qt::Key_W) << QByteArray("1,5\r\n2\r\n3\r\n");
}

// A writable file in a folder where the user may create nothing is written in place.
void tst_D9BadInput::exportInPlace()
{
    QFETCH(int, key);
    QFETCH(QByteArray, bytes);
    const QString target = writableInReadOnlyFolder(files.path(), inPlace + QStringLiteral(".txt"));
    QVERIFY(!target.isEmpty());
    BadInput::exportInPlace(program(), key, target);
    QCOMPARE(readBytes(target), bytes);
    checkUnchanged(typed);
}

void tst_D9BadInput::countRefused_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("2147483647") << "2147483647";
    QTest::newRow("10000001, one row beyond the grid") << "10000001";
}

// The grids keep their rows and texts; the field keeps what was typed into it.
void tst_D9BadInput::countRefused()
{
    QFETCH(QString, count);
    refuseCount(program(), count);
    const WindowState now = WindowState::take();
    QCOMPARE(now.sample, typed.sample);
    QCOMPARE(now.series, typed.series);
    QCOMPARE(now.table, typed.table);
    QCOMPARE(now.labels, typed.labels);
}

// The typed sample exported, then another imported, each through the real file dialog.
void tst_D9BadInput::cyrillicNameThroughRealDialog()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("Моя выборка 1.txt")), "4\r\n5,5\r\n"));
    exportThenImportByTypedNames(program(), dir, QStringLiteral("Моя выборка 2"),
                                 QStringLiteral("Моя выборка 1.txt"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Моя выборка 2.txt"))), QByteArray("1,5\r\n2\r\n3\r\n"));
    checkImported({QStringLiteral("4"), QStringLiteral("5,5")});
}

QTEST_MAIN(tst_D9BadInput)
#include "tst_d9_badinput.moc"
