// The text files of both programs, read and written over byte buffers and whole files,
// without any window: the token stream, the rows an import fills, the lines an export writes.
#include "core/Exceptions.h"
#include "core/FileIO.h"
#include "core/SampleFile.h"
#include "HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// The rows an import of `bytes` fills, `perRow` tokens to a row, cells joined by "|".
QStringList importedRows(const QByteArray &bytes, int perRow)
{
    TokenStream tokens(bytes);
    QStringList rows;
    for (qsizetype r = importRowCount(tokens.count(), perRow); r > 0; --r) {
        QStringList cells;
        for (int c = 0; c < perRow; ++c)
            cells << tokens.next().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QByteArray fixture(const QString &name)
{
    return readWholeFile(QFINDTESTDATA(QStringLiteral("data/") + name));
}
} // namespace

class tst_SampleFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void import_data();
    void import();
    void tokensAreReadWhole();
    void exportLines_data();
    void exportLines();
    void roundTrip();
    void emptyCellsReadBackAsOneEmptyRow();
    void readErrors();
    void readRefusesWhatIsNoFile_data();
    void readRefusesWhatIsNoFile();
    void readsUpToTheLimit();
    void importRowCounts_data();
    void importRowCounts();
    void replaceErrors();
    void replaceKeepsOldFileOnFailure();
    void replaceInReadOnlyFolderWritesInPlace();
    void failedWriteInPlaceLeavesWhatWasWritten();
    void replaceIntoPipe_data();
    void replaceIntoPipe();
    void replaceOnFullDisk_data();
    void replaceOnFullDisk();
};

void tst_SampleFile::import_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<QStringList>("rows");
    const QStringList oneEmptyRow{QString()};
    QTest::newRow("values: CR LF lines") << "values_crlf.txt" << 1 << QStringList{"1,5", "2", "3"};
    QTest::newRow("values: blank and LF, no final line end")
        << "values_lf_no_final_end.txt" << 1 << QStringList{"1", "2", "3"};
    QTest::newRow("values: blank lines, tabs, blanks")
        << "values_blank_lines_and_tabs.txt" << 1 << QStringList{"1", "2", "3"};
    QTest::newRow("values: CR inside a token joins it") << "values_cr_inside_token.txt" << 1 << QStringList{"15"};
    QTest::newRow("values: 0x1A ends the data") << "values_eof_byte.txt" << 1 << QStringList{"1", "2"};
    QTest::newRow("values: empty file gives one empty row") << "empty.txt" << 1 << oneEmptyRow;
    QTest::newRow("values: whitespace only gives one empty row") << "whitespace_only.txt" << 1 << oneEmptyRow;
    QTest::newRow("values: long tokens whole, nothing converted")
        << "values_long_tokens.txt" << 1
        << QStringList{"1.5", "-1,23456789012345E-300", "123456789012345678901234567890,5"};
    QTest::newRow("values: 1251 bytes, a BOM joins the token")
        << "values_cp1251.txt" << 1 << QStringList{"АБВ", "абвё", "п»ї1"};
    QTest::newRow("pairs: two CR LF lines") << "pairs_crlf.txt" << 2 << QStringList{"1,5|2", "3|4,25"};
    QTest::newRow("pairs: no final line end") << "pairs_no_final_end.txt" << 2 << QStringList{"1,5|2", "3|4,25"};
    QTest::newRow("pairs: blank lines") << "pairs_blank_lines.txt" << 2 << QStringList{"1,5|2", "3|4,25"};
    QTest::newRow("pairs: four tokens on one line") << "pairs_four_on_one_line.txt" << 2 << QStringList{"1|2", "3|4"};
    QTest::newRow("pairs: four tokens on four lines") << "pairs_four_lines.txt" << 2 << QStringList{"1|2", "3|4"};
    QTest::newRow("pairs: odd count leaves the last Y empty") << "pairs_odd_count.txt" << 2 << QStringList{"1|2", "3|"};
    QTest::newRow("pairs: an exported empty Y pairs differently")
        << "pairs_empty_y_exported.txt" << 2 << QStringList{"1|2", "3|5", "6|"};
    QTest::newRow("pairs: 50 empty rows read as one") << "pairs_50_empty_rows.txt" << 2 << QStringList{"|"};
    QTest::newRow("pairs: empty file") << "empty.txt" << 2 << QStringList{"|"};
}

void tst_SampleFile::import()
{
    QFETCH(QString, file);
    QFETCH(int, perRow);
    QFETCH(QStringList, rows);
    QCOMPARE(importedRows(fixture(file), perRow), rows);
}

void tst_SampleFile::tokensAreReadWhole()
{
    const QByteArray big(1 << 20, '7');
    TokenStream tokens(" " + big + "\r\n8");
    QCOMPARE(tokens.count(), qsizetype(2));
    QCOMPARE(tokens.next().toString(), QString::fromLatin1(big));
    QCOMPARE(tokens.next().toString(), QStringLiteral("8"));
    QVERIFY(tokens.next().isEmpty());
    // Every byte but the separators, CR and 0x1A belongs to a token, NUL included.
    TokenStream binary(QByteArray("a\0b\x7f\xff c", 8));
    QCOMPARE(binary.count(), qsizetype(2));
    QCOMPARE(binary.next().toString(), QString::fromUtf16(u"a\u0000b\u007f\u044f", 5));
}

void tst_SampleFile::exportLines_data()
{
    QTest::addColumn<QStringList>("cells"); // one line each; "x|y" for a pair line
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("values, an empty cell as an empty line")
        << QStringList{"1,5", "", "-2E-5"} << QByteArray("1,5\r\n\r\n-2E-5\r\n");
    QTest::newRow("pairs, empty fields kept")
        << QStringList{"1|2", "3|", "|6", "|"} << QByteArray("1\t2\r\n3\t\r\n\t6\r\n\t\r\n");
    QTest::newRow("Cyrillic in 1251, what it lacks as ?")
        << QStringList{"Ёж", "€", "日", "😀"} << QByteArray("\xa8\xe6\r\n\x88\r\n?\r\n?\r\n");
}

void tst_SampleFile::exportLines()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, bytes);
    SampleFileWriter writer;
    for (const QString &cell : cells) {
        const QStringList xy = cell.split(QLatin1Char('|'));
        if (xy.size() == 2)
            writer.writeLine(xy[0], xy[1]);
        else
            writer.writeLine(cell);
    }
    QCOMPARE(writer.bytes(), bytes);
}

void tst_SampleFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Одномерная выборка.txt"));
    SampleFileWriter writer;
    const QStringList values{"12,5", "-0,0001", "1E300", "абв", "123456789012345"};
    for (const QString &v : values)
        writer.writeLine(v);
    replaceFile(path, writer.bytes());
    QCOMPARE(importedRows(readWholeFile(path), 1), values);
}

void tst_SampleFile::emptyCellsReadBackAsOneEmptyRow()
{
    // An empty sample grid of 100 rows exported, then imported: the file without any value.
    SampleFileWriter writer;
    for (int r = 0; r < 100; ++r)
        writer.writeLine(QString());
    QCOMPARE(writer.bytes(), QByteArray("\r\n").repeated(100));
    QCOMPARE(importedRows(writer.bytes(), 1), QStringList{QString()});
}

void tst_SampleFile::readErrors()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("нет.txt"));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, readWholeFile(missing));
    try {
        readWholeFile(missing);
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    }
    try {
        readWholeFile(dir.path());
        QFAIL("a folder was read");
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot open file \"%1\". Is a directory").arg(dir.path()));
    }
    // Opens, but reading fails: an I/O error, whoever runs the test.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, readWholeFile(QStringLiteral("/proc/self/mem")));
    const QString unreadable = dir.filePath(QStringLiteral("закрыт.txt"));
    replaceFile(unreadable, "1\r\n");
    QFile::setPermissions(unreadable, {});
    Unprivileged::openToAll(dir.path());
    try {
        Unprivileged user;
        readWholeFile(unreadable);
        QFAIL("a file without read permission was read");
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot open file \"%1\". Permission denied").arg(unreadable));
    }
}

void tst_SampleFile::readRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("target"); // what the .txt name is: "pipe", "sparse:<size>" or a link's target
    QTest::addColumn<QString>("reason");
    const QString notAFile = QStringLiteral("Not a regular file");
    QTest::newRow("a named pipe nobody writes to") << "pipe" << notAFile;
    QTest::newRow("a link to /dev/zero, which never ends") << "/dev/zero" << notAFile;
    QTest::newRow("a link to /dev/urandom") << "/dev/urandom" << notAFile;
    QTest::newRow("a link to a named pipe") << "link:pipe" << notAFile;
    QTest::newRow("one byte over the limit")
        << QStringLiteral("sparse:%1").arg(maxReadFileSize + 1) << "File too large";
}

// Refused before a byte is read, and at once: a watchdog ends the run should one wait.
void tst_SampleFile::readRefusesWhatIsNoFile()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("выборка.txt"));
    const QString pipe = dir.filePath(QStringLiteral("канал"));
    if (target == QLatin1String("pipe")) {
        QVERIFY(makePipe(path));
    } else if (target == QLatin1String("link:pipe")) {
        QVERIFY(makePipe(pipe) && QFile::link(pipe, path));
    } else if (target.startsWith(QLatin1String("sparse:"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(target.mid(7).toLongLong()));
    } else {
        QVERIFY(QFile::link(target, path));
    }
    Watchdog guard("reading a file that is no file");
    try {
        readWholeFile(path);
        QFAIL("read");
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
    }
}

// A file of the largest size taken is read whole (a sparse file: no disk taken).
void tst_SampleFile::readsUpToTheLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(maxReadFileSize));
    }
    const QByteArray bytes = readWholeFile(path);
    QCOMPARE(bytes.size(), maxReadFileSize);
    QCOMPARE(bytes.back(), '\0');
}

void tst_SampleFile::importRowCounts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("rows");
    QTest::newRow("values: a row a token") << QByteArray("1 2 3") << 1 << 3;
    QTest::newRow("pairs: two tokens a row") << QByteArray("1 2\r\n3 4\r\n5 6\r\n") << 2 << 3;
    QTest::newRow("pairs: a part row counts") << QByteArray("1 2 3 4 5 6 7") << 2 << 4;
    QTest::newRow("values: no token, one row") << QByteArray(" \r\n") << 1 << 1;
    QTest::newRow("pairs: empty file, one row") << QByteArray() << 2 << 1;
}

void tst_SampleFile::importRowCounts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, perRow);
    QFETCH(int, rows);
    QCOMPARE(importRowCount(TokenStream(bytes).count(), perRow), qsizetype(rows));
}

void tst_SampleFile::replaceErrors()
{
    QTemporaryDir dir;
    const QString inMissingFolder = dir.filePath(QStringLiteral("нет/a.txt"));
    try {
        replaceFile(inMissingFolder, "1\r\n");
        QFAIL("created in a missing folder");
    } catch (const EFCreateError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(inMissingFolder));
    }
    try {
        replaceFile(dir.path(), "1\r\n");
        QFAIL("a folder was replaced");
    } catch (const EFCreateError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot create file \"%1\". Is a directory").arg(dir.path()));
    }
    // A pipe nobody reads: refused at once, where opening it to write would wait for a reader.
    const QString pipe = dir.filePath(QStringLiteral("канал.txt"));
    QVERIFY(makePipe(pipe));
    try {
        Watchdog guard("writing into a pipe nobody reads");
        replaceFile(pipe, "1\r\n");
        QFAIL("written into a pipe nobody reads");
    } catch (const EFCreateError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot create file \"%1\". No such device or address").arg(pipe));
    }
    // A full device: the writing fails.
    QVERIFY_THROWS_EXCEPTION(EWriteError, replaceFile(QStringLiteral("/dev/full"), QByteArray(100000, 'x')));
}

void tst_SampleFile::replaceKeepsOldFileOnFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    replaceFile(path, "old\r\n");
    replaceFile(path, "new\r\n");
    QCOMPARE(readWholeFile(path), QByteArray("new\r\n"));
    // A file that cannot be written stays as it is.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    Unprivileged::openToAll(dir.path());
    {
        Unprivileged user;
        QVERIFY_THROWS_EXCEPTION(EFCreateError, replaceFile(path, "newer\r\n"));
    }
    QCOMPARE(readWholeFile(path), QByteArray("new\r\n"));
}

namespace {
const auto readAndSearch = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
const auto readWriteAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
    | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

// While it lives, `folder` may be read and searched by all, written by nobody.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : m_folder(std::move(folder))
    {
        QFile::setPermissions(m_folder, readAndSearch);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_folder, readAndSearch | QFileDevice::WriteOwner); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_folder;
};

// The entries of a folder, each with its inode: a file replaced by renaming gets a new one.
QStringList entriesWithInodes(const QString &folder)
{
    QStringList entries;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        struct stat info {};
        ::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info);
        entries << QStringLiteral("%1 %2").arg(name).arg(info.st_ino);
    }
    return entries;
}
} // namespace

// A writable file in a folder where nothing can be created: nothing beside it, so it is cut
// and written in place. A new file there is refused.
void tst_SampleFile::replaceInReadOnlyFolderWritesInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    replaceFile(path, "old contents\r\n");
    QFile::setPermissions(path, readWriteAll);
    const QStringList before = entriesWithInodes(dir.path());
    {
        const ReadOnlyFolder readOnly(dir.path());
        Unprivileged user;
        replaceFile(path, "new\r\n");
        QVERIFY_THROWS_EXCEPTION(EFCreateError, replaceFile(dir.filePath(QStringLiteral("b.txt")), "1\r\n"));
    }
    QCOMPARE(readWholeFile(path), QByteArray("new\r\n"));
    QCOMPARE(entriesWithInodes(dir.path()), before);
}

// Written in place on a full disk: the old contents are gone, and the file holds what was
// written before the disk ran out (on the stand-in for a full disk, nothing).
void tst_SampleFile::failedWriteInPlaceLeavesWhatWasWritten()
{
    const QString name = QStringLiteral("a.txt");
    FullFolder full({{name, "old contents\r\n"}});
    QVERIFY(full.isValid());
    const QString path = full.filePath(name);
    QFile::setPermissions(path, readWriteAll);
    const QByteArray contents(100000, 'x');
    {
        const ReadOnlyFolder readOnly(full.path());
        Unprivileged user;
        QVERIFY_THROWS_EXCEPTION(EWriteError, replaceFile(path, contents));
    }
    const QByteArray left = readWholeFile(path);
    QVERIFY(left.size() < contents.size());
    QVERIFY(contents.startsWith(left));
    qInfo("%lld bytes left", qint64(left.size()));
}

void tst_SampleFile::replaceIntoPipe_data()
{
    QTest::addColumn<bool>("readerStays");
    QTest::newRow("a reader takes it all") << true;
    QTest::newRow("the reader leaves early: a write error, and the program lives on") << false;
}

// A pipe someone reads is written in place, at the reader's pace. The contents are more than
// a pipe holds, so the writer waits for the reader, and one that leaves early breaks the pipe.
void tst_SampleFile::replaceIntoPipe()
{
    QFETCH(bool, readerStays);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("канал.txt"));
    QVERIFY(makePipe(path));
    const QByteArray contents(4 << 20, 'x');
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QByteArray received;
    std::thread readerThread([&] {
        pollfd wanted{reader, POLLIN, 0};
        for (;;) {
            // Waits for the writer's first bytes, then for more or for its end.
            if (::poll(&wanted, 1, -1) < 0 && errno != EINTR)
                break;
            if (!readerStays)
                break;
            char buffer[1 << 16];
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0)
                received.append(buffer, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
        ::close(reader);
    });
    bool failedToWrite = false;
    {
        Watchdog guard("writing into a pipe");
        try {
            replaceFile(path, contents);
        } catch (const EWriteError &) {
            failedToWrite = true;
        }
    }
    readerThread.join();
    QCOMPARE(failedToWrite, !readerStays);
    if (readerStays)
        QCOMPARE(received, contents);
    QVERIFY(!QFileInfo(path).isFile());
}

void tst_SampleFile::replaceOnFullDisk_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file, 100000 bytes") << 100000 << false;
    // Few enough bytes to wait in a write buffer until the file is closed.
    QTest::newRow("new file, a few bytes") << 11 << false;
    QTest::newRow("old file kept whole, a few bytes") << 11 << true;
}

void tst_SampleFile::replaceOnFullDisk()
{
    QFETCH(int, size);
    QFETCH(bool, existing);
    const QString name = QStringLiteral("a.txt");
    FullFolder full(existing ? QMap<QString, QByteArray>{{name, "old\r\n"}} : QMap<QString, QByteArray>{});
    QVERIFY(full.isValid());
    const QString path = full.filePath(name);
    QVERIFY_THROWS_EXCEPTION(EWriteError, replaceFile(path, QByteArray(size, 'x')));
    if (existing)
        QCOMPARE(readWholeFile(path), QByteArray("old\r\n"));
    else
        QVERIFY(!QFile::exists(path));
}

QTEST_APPLESS_MAIN(tst_SampleFile)
#include "tst_samplefile.moc"
