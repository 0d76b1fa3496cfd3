// Dromb_9's value list commands through the real main window, their dialogs answered: the
// import and its refusals, the three exports byte for byte and their failures.
#include "D9Fixture.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Dromb9;

namespace {

// Every file dialog request, for import or export, carries this filter.
const QString textFilter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");

// Answers every file dialog with `answer` and keeps what each was asked.
struct DialogAnswers {
    // An empty answer stands for a cancelled dialog.
    QString answer;
    std::vector<FileDialogRequest> seen;
    DialogAnswers()
    {
        // The lambda captures this and reads answer at each call, so a test may change answer
        // between commands.
        setFileDialogAnswerer([this](const FileDialogRequest &request) -> std::optional<QString> {
            seen.push_back(request);
            return answer;
        });
    }
};

// A failing QVERIFY or QCOMPARE returns from this helper only. The test goes on but is already
// marked failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields a marker text, so a comparison with expected bytes fails
    // visibly instead of matching an empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

QStringList column(const TStringGrid *grid, int col)
{
    QStringList texts;
    // Row 0, the header, is included, so grid row r is element r and roundTrip drops it with
    // mid(1).
    for (int r = 0; r < grid->RowCount(); ++r)
        texts << grid->Cells(col, r);
    return texts;
}

} // namespace

class tst_D9Files : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new fixture and its own temporary folder. A failing QVERIFY here fails the
    // test before it runs.
    void init()
    {
        fx = std::make_unique<D9Fixture>();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        // The fixture goes first, then the folder and its files are removed.
        fx.reset();
        dir.reset();
    }

    void import_data();
    void import();
    void importProposesLastFile();
    void exports_data();
    void exports();
    void exportsBeforeComputation();
    void roundTrip_data();
    void roundTrip();
    void failedImportKeepsSample_data();
    void failedImportKeepsSample();
    void tooManyValuesRefused();
    void exportFailures_data();
    void exportFailures();

private:
    // A computed sample of four values: variation series, table, labels, "Дополнительно".
    void computeSample()
    {
        // Sorted, the sample is -2, 1,5, 3, 3, so the distribution column reads 0, 1/4, 2/4 and 1
        // for "<-2", "<1,5", "<3" and ">3".
        fx->setSample(withSeparator(QStringList{"3", "1,5", "3", "-2"}));
        Form1->Button1->click();
        QVERIFY(fx->boxes().empty());
    }

    std::unique_ptr<D9Fixture> fx;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_D9Files::import_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");
    // Line ends split values; CR LF leaves no stray CR in a value.
    QTest::newRow("three CR LF lines") << QByteArray("1,5\r\n2\r\n3\r\n") << QStringList{"1,5", "2", "3"};
    QTest::newRow("more values than before, blanks and tabs, no final line end")
        << QByteArray("1 2\n3\t4\n\n5") << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("whitespace only gives one empty row") << QByteArray("\r\n \t\r\n") << QStringList{""};
    // Values are not converted: a 31-digit number and a point-separated value stay text, and the
    // bytes are read in the 1251 code page.
    QTest::newRow("long tokens whole, unconverted, from 1251")
        << QByteArray("123456789012345678901234567890,5 1.5\r\n\xc0\xe1\xb8\r\n")
        << QStringList{"123456789012345678901234567890,5", "1.5", "Абё"};
}

void tst_D9Files::import()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    SeparatorScope comma(QLatin1Char(','));
    computeSample();
    const WindowState before = WindowState::take();
    const QStringList series = column(Form1->StringGrid2, 1);
    QVERIFY(fx->active());
    // Focus is recorded before the import, to show that the command leaves it where it was.
    QWidget *focus = QApplication::focusWidget();
    const QString path = dir->filePath(QStringLiteral("Выборка.txt"));
    writeBytes(path, bytes);
    DialogAnswers dialogs;
    dialogs.answer = path;

    QTest::keyClick(Form1, Qt::Key_I, Qt::ControlModifier);

    QCOMPARE(dialogs.seen.size(), size_t(1));
    QVERIFY(fx->boxes().empty());
    const int k = int(values.size());
    QCOMPARE(Form1->StringGrid1->RowCount(), k + 1);
    QCOMPARE(Form1->StringGrid2->RowCount(), k + 1);
    for (int r = 1; r <= k; ++r) {
        QCOMPARE(Form1->StringGrid1->Cells(0, r), QString::number(r));
        QCOMPARE(Form1->StringGrid1->Cells(1, r), values[r - 1]);
        QCOMPARE(Form1->StringGrid2->Cells(0, r), QString::number(r));
        // The series grid gets new row numbers but keeps the old series texts. value() gives an
        // empty text for rows past the old length.
        QCOMPARE(Form1->StringGrid2->Cells(1, r), series.value(r)); // the old series
    }
    QCOMPARE(Form1->Edit1->Text(), QString::number(k));
    const WindowState after = WindowState::take();
    QCOMPARE(after.table, before.table);
    QCOMPARE(after.labels, before.labels);
    // The import leaves the table, the labels and the flag in more as the computation set them.
    QVERIFY(after.more);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(QApplication::focusWidget(), focus);
}

void tst_D9Files::importProposesLastFile()
{
    const QString first = dir->filePath(QStringLiteral("первый.txt"));
    writeBytes(first, "1\r\n");
    DialogAnswers dialogs;
    dialogs.answer = first;
    Form1->N2->trigger();
    // The second dialog is cancelled, so the sample changed by hand stays: the cell keeps "7" and
    // the grid keeps two rows.
    dialogs.answer.clear(); // cancelled: nothing changes
    Form1->StringGrid1->SetCells(1, 1, QStringLiteral("7"));
    Form1->N2->trigger();

    QCOMPARE(dialogs.seen.size(), size_t(2));
    for (const FileDialogRequest &request : dialogs.seen) {
        QVERIFY(!request.save);
        QCOMPARE(request.title, QStringLiteral("Импорт выборки"));
        QCOMPARE(request.filter, textFilter);
        QCOMPARE(request.defaultExt, QString());
    }
    QCOMPARE(dialogs.seen[0].fileName, QString());
    // The second import dialog proposes the file chosen by the first.
    QCOMPARE(dialogs.seen[1].fileName, first);
    QCOMPARE(Form1->StringGrid1->Cells(1, 1), QStringLiteral("7"));
    QCOMPARE(Form1->StringGrid1->RowCount(), 2);
}

void tst_D9Files::exports_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QByteArray>("bytes");
    for (const char separator : {',', '.'}) {
        // Expected bytes are written with a comma and turned into the row's separator.
        const auto bytes = [separator](QByteArray text) { return text.replace(',', separator); };
        const QByteArray name = separator == ',' ? "comma: " : "point: ";
        QTest::newRow(name + "sample, as typed")
            << QChar(separator) << int(Qt::Key_E) << "Экспорт выборки" << "Одномерная выборка"
            << bytes("3\r\n1,5\r\n3\r\n-2\r\n");
        QTest::newRow(name + "variation series")
            << QChar(separator) << int(Qt::Key_W) << "Экспорт вариационного ряда" << "Вариационный ряд"
            << bytes("-2\r\n1,5\r\n3\r\n3\r\n");
        QTest::newRow(name + "distribution function values, column 1 only")
            << QChar(separator) << int(Qt::Key_F) << "Экспорт значений функции распределения"
            << "Функция распределения" << bytes("0,0000\r\n0,2500\r\n0,5000\r\n1,0000\r\n");
    }
}

void tst_D9Files::exports()
{
    QFETCH(QChar, separator);
    QFETCH(int, key);
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    QFETCH(QByteArray, bytes);
    SeparatorScope scope(separator);
    computeSample();
    // An existing file is replaced without a question; the chosen name gets ".txt".
    const QString written = dir->filePath(QStringLiteral("вывод.txt"));
    // A 1000-byte old file shows the export truncates it: readBytes must then match the new bytes
    // exactly.
    writeBytes(written, QByteArray(1000, 'x'));
    DialogAnswers dialogs;
    // The answer lacks an extension; the file is expected at "вывод.txt" because the request
    // carries defaultExt "txt".
    dialogs.answer = dir->filePath(QStringLiteral("вывод"));
    const WindowState before = WindowState::take();
    QVERIFY(fx->active());

    QTest::keyClick(Form1, Qt::Key(key), Qt::ControlModifier);

    QVERIFY(fx->boxes().empty());
    QCOMPARE(dialogs.seen.size(), size_t(1));
    const FileDialogRequest &request = dialogs.seen[0];
    QVERIFY(request.save);
    QCOMPARE(request.title, title);
    QCOMPARE(request.fileName, proposed);
    QCOMPARE(request.filter, textFilter);
    QCOMPARE(request.defaultExt, QStringLiteral("txt"));
    QCOMPARE(readBytes(written), bytes);
    // Exporting does not change the sample.
    QCOMPARE(WindowState::take().sample, before.sample);
}

void tst_D9Files::exportsBeforeComputation()
{
    DialogAnswers dialogs;
    // Sets the answer, runs the menu command and returns the bytes the command wrote to that file.
    const auto exportTo = [&](TMenuItem *command, const QString &name) {
        dialogs.answer = dir->filePath(name);
        command->trigger();
        return readBytes(dialogs.answer);
    };
    const QByteArray hundredEmptyLines = QByteArray("\r\n").repeated(100);
    // Before any computation, the sample and series exports each give 100 empty lines, while the
    // table gives a single one.
    QCOMPARE(exportTo(Form1->N3, QStringLiteral("sample.txt")), hundredEmptyLines);
    QCOMPARE(exportTo(Form1->N5, QStringLiteral("series.txt")), hundredEmptyLines);
    QCOMPARE(exportTo(Form1->N6, QStringLiteral("table.txt")), QByteArray("\r\n"));
    QVERIFY(fx->boxes().empty());
}

void tst_D9Files::roundTrip_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::newRow("comma") << QChar(',');
    QTest::newRow("point") << QChar('.');
}

void tst_D9Files::roundTrip()
{
    QFETCH(QChar, separator);
    SeparatorScope scope(separator);
    // The values cover a negative fraction, an exponent and 15 digits, to show each comes back
    // unchanged through the file.
    const QStringList sample = withSeparator(QStringList{"12,5", "-0,25", "7", "1E-5", "123456789012345"});
    fx->setSample(sample);
    Form1->Button1->click();
    const WindowState computed = WindowState::take();
    DialogAnswers dialogs;
    dialogs.answer = dir->filePath(QStringLiteral("Одномерная выборка.txt"));
    Form1->N3->trigger();

    // A different sample replaces the one exported, so an equal result can only come from the
    // imported file.
    fx->setSample({QStringLiteral("1"), QStringLiteral("2")});
    Form1->N2->trigger();
    Form1->Button1->click();

    QVERIFY(fx->boxes().empty());
    QCOMPARE(column(Form1->StringGrid1, 1).mid(1), sample);
    const WindowState back = WindowState::take();
    QCOMPARE(back.series, computed.series);
    QCOMPARE(back.labels, computed.labels);
    // Recomputing the imported values reproduces every output of the first computation.
    QCOMPARE(back.table, computed.table);
}

void tst_D9Files::failedImportKeepsSample_data()
{
    QTest::addColumn<QString>("path"); // in the test's folder unless absolute
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "нет.txt" << "No such file or directory";
    QTest::newRow("a folder") << "." << "Is a directory";
    // An absolute path is used as is; this one opens but fails when read.
    QTest::newRow("an I/O error while reading") << "/proc/self/mem" << "Input/output error";
}

void tst_D9Files::failedImportKeepsSample()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // cleanPath turns the "." row into the folder's own path, which is the form the error message
    // names.
    path = QDir::cleanPath(QDir(dir->path()).absoluteFilePath(path));
    SeparatorScope comma(QLatin1Char(','));
    computeSample();
    // A count entered after computing shows that a failed import also leaves the count field as it
    // was.
    fx->enterCount(QStringLiteral("2"));
    const WindowState before = WindowState::take();
    DialogAnswers dialogs;
    dialogs.answer = path;

    Form1->N2->trigger();

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
    // The path and the system's reason text fill the message, for example "Cannot open file
    // \"/tmp/x/нет.txt\". No such file or directory."
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("Cannot open file \"%1\". %2.").arg(path, reason));
    const WindowState after = WindowState::take();
    QCOMPARE(after.sample, before.sample);
    QCOMPARE(after.series, before.series);
    QCOMPARE(after.count, QStringLiteral("2"));
}

void tst_D9Files::tooManyValuesRefused()
{
    // One value more than the 10,000,000 data rows a grid holds.
    const QString path = dir->filePath(QStringLiteral("large.txt"));
    // Each "1\n" line is one value, so with the header row the grid would need MaxRowCount + 1
    // rows.
    writeBytes(path, QByteArray("1\n").repeated(TStringGrid::MaxRowCount));
    fx->setSample({QStringLiteral("4"), QStringLiteral("5")});
    const WindowState before = WindowState::take();
    DialogAnswers dialogs;
    dialogs.answer = path;

    Form1->N2->trigger();

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("Grid too large for operation."));
    const WindowState after = WindowState::take();
    QCOMPARE(after.sample, before.sample);
    QCOMPARE(after.series, before.series);
    // The refused import changes neither grid nor the count field.
    QCOMPARE(after.count, before.count);
}

void tst_D9Files::exportFailures_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // "нет/a" gets ".txt" added, and its folder "нет" does not exist.
    QTest::newRow("missing folder") << "нет/a" << "нет/a.txt" << "No such file or directory";
    // A name that already ends in ".txt" gets no second extension, so the export targets the
    // folder made in exportFailures.
    QTest::newRow("a folder as the name") << "папка.txt" << "папка.txt" << "Is a directory";
}

void tst_D9Files::exportFailures()
{
    QFETCH(QString, answer);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("папка.txt")));
    path = dir->filePath(path);
    DialogAnswers dialogs;
    dialogs.answer = dir->filePath(answer);

    Form1->N3->trigger();

    QCOMPARE(fx->boxes().size(), size_t(1));
    QCOMPARE(fx->boxes()[0].caption, QStringLiteral("ДРОМБ 9"));
    QCOMPARE(fx->boxes()[0].text, QStringLiteral("Cannot create file \"%1\". %2.").arg(path, reason));
    // Only the folder made by the test remains: the failed export created no file and no folder.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("папка.txt")});
    // The path is either the test's folder or was never created.
    QVERIFY(QFileInfo(path).isDir() || !QFileInfo::exists(path));
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(tst_D9Files)
#include "tst_d9_files.moc"
