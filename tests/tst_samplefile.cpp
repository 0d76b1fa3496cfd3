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
#include <clocale>
#include <cstdarg>
#include <optional>
#include <thread>

#include <csignal>
#include <grp.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// While it lives, the C library's locale, its messages' language included, is `name`, with
// LANGUAGE unset so that the locale alone chooses it.
class SystemLocale {
public:
    explicit SystemLocale(const QByteArray &name)
        : m_previous(std::setlocale(LC_ALL, nullptr)), m_language(qgetenv("LANGUAGE")),
          m_hadLanguage(qEnvironmentVariableIsSet("LANGUAGE"))
    {
        qunsetenv("LANGUAGE");
        m_valid = std::setlocale(LC_ALL, name.constData()) != nullptr;
    }
    ~SystemLocale()
    {
        std::setlocale(LC_ALL, m_previous.constData());
        if (m_hadLanguage)
            qputenv("LANGUAGE", m_language);
    }
    SystemLocale(const SystemLocale &) = delete;
    SystemLocale &operator=(const SystemLocale &) = delete;
    bool isValid() const { return m_valid; }

private:
    const QByteArray m_previous, m_language;
    const bool m_hadLanguage;
    bool m_valid = false;
};

// While it lives, the first look at `path` (stat() or open(), as the file functions call
// them) is followed at once by `other` renamed over it; and any opening, after that, of
// something that is no regular file is noted. The C library's stat() and open() are stood in
// for below, in this test program only.
class SwapAfterFirstLook {
public:
    SwapAfterFirstLook(const QString &path, const QString &other)
        : m_path(QFile::encodeName(path)), m_other(QFile::encodeName(other))
    {
        s_active = this;
    }
    ~SwapAfterFirstLook() { s_active = nullptr; }
    SwapAfterFirstLook(const SwapAfterFirstLook &) = delete;
    SwapAfterFirstLook &operator=(const SwapAfterFirstLook &) = delete;

    bool swapped() const { return m_swapped; }
    bool openedOther() const { return m_openedOther; }

    static void lookedAt(const char *path)
    {
        if (s_active && !s_active->m_swapped && s_active->m_path == path) {
            s_active->m_swapped = true;
            ::rename(s_active->m_other.constData(), path);
        }
    }
    static void opened(int fd, int flags)
    {
        struct stat info;
        if (s_active && fd >= 0 && !(flags & O_PATH) && ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)
            && !S_ISDIR(info.st_mode))
            s_active->m_openedOther = true;
    }

private:
    static inline SwapAfterFirstLook *s_active = nullptr;
    const QByteArray m_path, m_other;
    bool m_swapped = false;
    bool m_openedOther = false;
};
} // namespace

extern "C" int stat(const char *path, struct stat *info) noexcept
{
    const int result = int(::syscall(SYS_newfstatat, AT_FDCWD, path, info, 0));
    const int error = errno;
    SwapAfterFirstLook::lookedAt(path);
    errno = error;
    return result;
}

extern "C" int open(const char *path, int flags, ...)
{
    int mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    const int fd = int(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
    const int error = errno;
    SwapAfterFirstLook::opened(fd, flags);
    SwapAfterFirstLook::lookedAt(path);
    errno = error;
    return fd;
}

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
    void readNeverOpensWhatTheNameBecomes_data();
    void readNeverOpensWhatTheNameBecomes();
    void readsUpToTheLimit();
    void importRowCounts_data();
    void importRowCounts();
    void replaceErrors();
    void replaceKeepsOldFileOnFailure();
    void replaceInReadOnlyFolderWritesInPlace();
    void replaceKeepsTheFile_data();
    void replaceKeepsTheFile();
    void killedExportLeavesNothing();
    void fileSizeLimitRefuses_data();
    void fileSizeLimitRefuses();
    void killedInPlaceExportLeavesNoOldText();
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
    // What the .txt name is: "pipe", "folder", "sparse:<size>" or a link's target.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("locale"); // the C library's, messages included; empty: C.UTF-8
    QTest::addColumn<QString>("reason");
    const QString notAFile = QStringLiteral("Not a regular file");
    QTest::newRow("a named pipe nobody writes to") << "pipe" << QByteArray() << notAFile;
    QTest::newRow("a link to /dev/zero, which never ends") << "/dev/zero" << QByteArray() << notAFile;
    QTest::newRow("a link to /dev/urandom") << "/dev/urandom" << QByteArray() << notAFile;
    QTest::newRow("a link to a named pipe") << "link:pipe" << QByteArray() << notAFile;
    QTest::newRow("one byte over the limit")
        << QStringLiteral("sparse:%1").arg(maxReadFileSize + 1) << QByteArray() << "File too large";
    // Our reason speaks the language the system's own do.
    QTest::newRow("Russian locale: a folder, the system's reason") << "folder" << QByteArray("ru_RU.UTF-8") << "Это каталог";
    QTest::newRow("Russian locale: a named pipe") << "pipe" << QByteArray("ru_RU.UTF-8") << "Не обычный файл";
    QTest::newRow("Russian locale: a link to /dev/zero")
        << "/dev/zero" << QByteArray("ru_RU.UTF-8") << "Не обычный файл";
}

// Refused before a byte is read, and at once: a watchdog ends the run should one wait.
void tst_SampleFile::readRefusesWhatIsNoFile()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, locale);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("выборка.txt"));
    const QString pipe = dir.filePath(QStringLiteral("канал"));
    std::optional<SystemLocale> speaking;
    if (!locale.isEmpty()) {
        speaking.emplace(locale);
        QVERIFY2(speaking->isValid(), "the locale is not installed");
    }
    if (target == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (target == QLatin1String("pipe")) {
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

void tst_SampleFile::readNeverOpensWhatTheNameBecomes_data()
{
    QTest::addColumn<QString>("swappedIn"); // "pipe", or a link's target
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to /dev/zero") << "/dev/zero";
}

// The name is given to a pipe or a device right after the import first looks at it: what it
// looked at, a file, is read, and nothing else is opened.
void tst_SampleFile::readNeverOpensWhatTheNameBecomes()
{
    QFETCH(QString, swappedIn);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("выборка.txt"));
    const QString other = dir.filePath(QStringLiteral("другое"));
    QVERIFY(writeBytes(path, "1\r\n2\r\n"));
    QVERIFY(swappedIn == QLatin1String("pipe") ? makePipe(other) : QFile::link(swappedIn, other));
    Watchdog guard("reading a file swapped for a pipe or device");
    SwapAfterFirstLook swap(path, other);
    QByteArray bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const EFOpenError &e) {
        QFAIL(qPrintable(e.Message()));
    }
    QVERIFY(swap.swapped());
    QVERIFY2(!swap.openedOther(), "a pipe or device was opened");
    QCOMPARE(bytes, QByteArray("1\r\n2\r\n"));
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
// While it lives, `folder` may be read and searched by all, written by nobody.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : m_folder(std::move(folder))
    {
        QFile::setPermissions(m_folder, readAndSearchByAll);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_folder, readAndSearchByAll | QFileDevice::WriteOwner); }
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
    QFile::setPermissions(path, readWriteByAll);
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

namespace {

// How an export's target lies before it, for replaceKeepsTheFile. "me": the user the test
// runs as; another user's files need root to be made.
enum Layout {
    LongNewName,        // no file of a name of 255 bytes, 125 of them Cyrillic letters
    LongOldName,        // a file of that name
    SecondHardLink,     // a.txt, also named b.txt
    OthersFile,         // a.txt of nobody:nogroup, 0666, in a folder anyone may write
    ThirdUsersFile,     // a.txt of daemon:daemon, 0666, in a folder anyone may write
    SetGroupId,         // a.txt of root:nogroup, 2664
    ReadOnlyFile,       // a.txt of root, 0444
    StickyFolder,       // a.txt of daemon:daemon, 0666, in root's folder of mode 1777
    NoFreeInodes,       // a.txt on a file system without a free inode
    LinkIntoFullDisk,   // a.txt, a link to a name on a full disk where nothing is
    LinkToNothing,      // a.txt, a link to target.txt, which is not there
    LinkToFile,         // a.txt, a link to target.txt
    SecondHardLinkFull, // a.txt, also named b.txt, on a full disk
    SecondHardLinkExt4, // the same on a full ext4, which keeps blocks reserved past a file's end
    SecondHardLinkExt2, // the same on a full ext2, where nothing can be reserved
    ReadOnlyFolderFull, // a.txt, 0666, in a read-only folder on a full disk
    AppendOnlyFolder,   // a.txt in a folder that keeps every name it has (chattr +a)
    AppendOnlyHidden,   // the same, nobody's a.txt, the folder of mode 0733, which nobody may not read
    SecondHardLinkRamfs, // a.txt, also named b.txt, on a file system that tells no free space
    SameLengthExt2,     // a.txt of the new text's length, also named b.txt, on a full ext2
    BoundOnFullDisk,    // a file from elsewhere mounted on a.txt in a full folder
    LongPathOldFile,    // a.txt whose whole path is 4095 bytes, the most the system takes
    LongPathNewFile,    // no a.txt in a folder named by a short link, its own path of 4092 bytes
    OpenFileInProc,     // a.txt named as this process's open file, /proc/self/fd/<n>
    NoDumpFile,         // a.txt marked not to be dumped (chattr +d)
    LongLinkChain,      // a.txt to b.txt to c.txt to d.txt, which is not there, each link
                        // written with a thousand "./" before the name
};

const QString longName = QString(125, QChar(0x044F)) + QStringLiteral("1.txt");
const QByteArray oldText = QByteArrayLiteral("old contents\r\n");
// More than the blocks the old text has, so that writing it in place needs room.
const QByteArray newText = QByteArray(100000, 'n');

bool needsRoot(Layout layout)
{
    return layout == OthersFile || layout == ThirdUsersFile || layout == SetGroupId
        || layout == ReadOnlyFile || layout == StickyFolder || layout == NoFreeInodes
        || layout == SecondHardLinkExt4 || layout == SecondHardLinkExt2 || layout == AppendOnlyFolder
        || layout == AppendOnlyHidden || layout == SecondHardLinkRamfs || layout == SameLengthExt2
        || layout == BoundOnFullDisk;
}

// Makes folders inside `base` down to one whose whole path is `length` bytes; its path.
QString deepFolder(const QString &base, int length)
{
    QString folder = base;
    while (length - folder.size() > 201)
        folder += QLatin1Char('/') + QString(200, u'd');
    folder += QLatin1Char('/') + QString(length - int(folder.size()) - 1, u'e');
    return QDir().mkpath(folder) ? folder : QString();
}

// Removes the file `path` when it goes: one whose whole path is too long for the system to
// remove it by, named here by a shorter way, ahead of the temporary folder it is in.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(QString path) : m_path(std::move(path)) {}
    ~RemovedAtEnd() { QFile::remove(m_path); }
    RemovedAtEnd(const RemovedAtEnd &) = delete;
    RemovedAtEnd &operator=(const RemovedAtEnd &) = delete;

private:
    const QString m_path;
};

// While it lives, `source` (a file system of `type`, or a file or folder bound with MS_BIND)
// is mounted on `target`.
class Mounted {
public:
    Mounted(const QByteArray &source, const QString &target, const char *type, unsigned long flags,
            const char *options = nullptr)
        : m_target(QFile::encodeName(target))
    {
        m_mounted = ::mount(source.constData(), m_target.constData(), type, flags, options) == 0;
    }
    ~Mounted()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    Mounted(const Mounted &) = delete;
    Mounted &operator=(const Mounted &) = delete;
    bool isMounted() const { return m_mounted; }

private:
    const QByteArray m_target;
    bool m_mounted = false;
};

// While it lives, the file or folder `path` has the inode flag `flag` (FS_APPEND_FL, ...).
class InodeFlag {
public:
    InodeFlag(const QString &path, int flag) : m_path(QFile::encodeName(path)), m_flag(flag)
    {
        m_set = change(true);
    }
    ~InodeFlag()
    {
        if (m_set)
            change(false);
    }
    InodeFlag(const InodeFlag &) = delete;
    InodeFlag &operator=(const InodeFlag &) = delete;
    bool isSet() const { return m_set; }

private:
    bool change(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        bool changed = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | m_flag : flags & ~m_flag;
        changed = changed && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return changed;
    }
    const QByteArray m_path;
    const int m_flag;
    bool m_set = false;
};

// Bytes free on the file system `path` is on.
qint64 freeBytes(const QString &path)
{
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(path).constData(), &fs) == 0 ? qint64(fs.f_bfree) * qint64(fs.f_frsize) : -1;
}

uid_t userId(const char *name)
{
    const passwd *user = getpwnam(name);
    return user ? user->pw_uid : 65534;
}

gid_t groupId(const char *name)
{
    const group *g = getgrnam(name);
    return g ? g->gr_gid : 65534;
}

QString userName(uid_t uid)
{
    const passwd *user = getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group *g = getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

bool makeFile(const QString &path, const QByteArray &bytes, mode_t mode, const char *user = nullptr,
              const char *group = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    return writeBytes(path, bytes)
        && (!user || ::chown(name.constData(), userId(user), groupId(group)) == 0)
        && ::chmod(name.constData(), mode) == 0;
}

// The names in a folder but what fills a full one.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    names.removeAll(QStringLiteral("filler"));
    names.removeAll(QStringLiteral("lost+found"));
    return names;
}

// The symbolic links in a folder and where each points.
QStringList symbolicLinks(const QString &folder)
{
    QStringList links;
    for (const QString &name : entries(folder)) {
        const QFileInfo info(QDir(folder).filePath(name));
        if (info.isSymLink())
            links << name + QStringLiteral(" -> ") + info.symLinkTarget();
    }
    return links;
}

// While it lives, fs.protected_regular is on where it may be set: in a folder that anyone
// may write and only owners delete from, a file may not be opened with O_CREAT by a user
// that owns neither it nor the folder.
class ProtectedRegular {
public:
    ProtectedRegular()
    {
        QFile setting(path());
        if (setting.open(QIODevice::ReadOnly))
            m_previous = setting.readAll().trimmed();
        if (!m_previous.isEmpty())
            write("1");
    }
    ~ProtectedRegular()
    {
        if (!m_previous.isEmpty())
            write(m_previous);
    }
    ProtectedRegular(const ProtectedRegular &) = delete;
    ProtectedRegular &operator=(const ProtectedRegular &) = delete;

private:
    static QString path() { return QStringLiteral("/proc/sys/fs/protected_regular"); }
    static void write(const QByteArray &value)
    {
        QFile setting(path());
        if (setting.open(QIODevice::WriteOnly))
            setting.write(value);
    }
    QByteArray m_previous;
};

} // namespace

void tst_SampleFile::replaceKeepsTheFile_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("byNobody");    // whether the user nobody exports, else the test's user
    QTest::addColumn<QString>("error");    // the error's text, %1 the path; empty: none
    QTest::addColumn<bool>("replaced");    // whether the name shows the new text, else the old
    QTest::addColumn<bool>("sameFile");    // whether it is the very file that was there (inode)
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("owner");    // "me": the test's user
    QTest::addColumn<QString>("group");    // "me": the test's group
    QTest::addColumn<int>("mode");         // -1: a new file's, 0666 less the umask
    QTest::addColumn<QStringList>("left"); // the folder's names afterwards
    const QString writeError = QStringLiteral("Stream write error");
    const QStringList a{"a.txt"};
    QTest::newRow("a new name of 255 bytes")
        << int(LongNewName) << false << "" << true << false << 1 << "me" << "me" << -1 << QStringList{longName};
    QTest::newRow("an old file of a name of 255 bytes")
        << int(LongOldName) << false << "" << true << false << 1 << "me" << "me" << 0644 << QStringList{longName};
    QTest::newRow("a second hard link: both names show the new text")
        << int(SecondHardLink) << false << "" << true << true << 2 << "me" << "me" << 0644
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("another user's file, by root: owner and group kept")
        << int(OthersFile) << false << "" << true << false << 1 << "nobody" << "nogroup" << 0666 << a;
    QTest::newRow("another user's file, by a user who may write it: in place")
        << int(ThirdUsersFile) << true << "" << true << true << 1 << "daemon" << "daemon" << 0666 << a;
    QTest::newRow("set-group-ID bit kept")
        << int(SetGroupId) << false << "" << true << false << 1 << "root" << "nogroup" << 02664 << a;
    QTest::newRow("mode 0444, by root: kept")
        << int(ReadOnlyFile) << false << "" << true << false << 1 << "root" << "root" << 0444 << a;
    QTest::newRow("another user's file in a sticky folder: in place")
        << int(StickyFolder) << true << "" << true << true << 1 << "daemon" << "daemon" << 0666 << a;
    QTest::newRow("no free inodes: refused, the old file whole")
        << int(NoFreeInodes) << false << "Cannot create file \"%1\". No space left on device" << false
        << true << 1 << "me" << "me" << 0644 << a;
    QTest::newRow("a link to nothing on a full disk: refused, the link kept, nothing made")
        << int(LinkIntoFullDisk) << false << writeError << false << false << 0 << "" << "" << 0 << a;
    QTest::newRow("a link to nothing: the file made where it points, the link kept")
        << int(LinkToNothing) << false << "" << true << false << 1 << "me" << "me" << -1
        << QStringList{"a.txt", "target.txt"};
    QTest::newRow("a link to a file: that file replaced, the link kept")
        << int(LinkToFile) << false << "" << true << false << 1 << "me" << "me" << 0644
        << QStringList{"a.txt", "target.txt"};
    QTest::newRow("a second hard link on a full disk: refused, the old text whole")
        << int(SecondHardLinkFull) << false << writeError << false << true << 2 << "me" << "me" << 0644
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("a second hard link on a full ext4: refused, the old text whole, no room kept")
        << int(SecondHardLinkExt4) << false << writeError << false << true << 2 << "me" << "me" << 0644
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("a second hard link on a full ext2, where nothing is reserved: refused, the old text whole")
        << int(SecondHardLinkExt2) << false << writeError << false << true << 2 << "me" << "me" << 0644
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("a writable file in a read-only folder on a full disk: refused, the old text whole")
        << int(ReadOnlyFolderFull) << true << writeError << false << true << 1 << "me" << "me" << 0666 << a;
    QTest::newRow("a folder that keeps every name: in place, nothing beside it")
        << int(AppendOnlyFolder) << false << "" << true << true << 1 << "me" << "me" << 0644 << a;
    QTest::newRow("a second hard link on a full ext2, a text of the same length: written in place")
        << int(SameLengthExt2) << false << "" << true << true << 2 << "me" << "me" << 0644
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("a file mounted on its name in a full folder: written in place")
        << int(BoundOnFullDisk) << false << "" << true << true << 1 << "me" << "me" << 0644 << a;
    QTest::newRow("an old file whose path is 4095 bytes")
        << int(LongPathOldFile) << false << "" << true << false << 1 << "me" << "me" << 0644 << a;
    QTest::newRow("a new file in a folder of a 4092-byte path named by a short link")
        << int(LongPathNewFile) << false << "" << true << false << 1 << "me" << "me" << -1 << a;
    QTest::newRow("a file named as this process's open file: in place")
        << int(OpenFileInProc) << false << "" << true << true << 1 << "me" << "me" << 0644 << a;
    QTest::newRow("a folder that keeps every name, not readable: in place, nothing beside it")
        << int(AppendOnlyHidden) << true << "" << true << true << 1 << "nobody" << "nogroup" << 0644 << a;
    QTest::newRow("a second hard link where no free space is told: written in place")
        << int(SecondHardLinkRamfs) << false << "" << true << true << 2 << "me" << "me" << 0644
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("a file with a flag a new one would not have: in place")
        << int(NoDumpFile) << false << "" << true << true << 1 << "me" << "me" << 0644 << a;
    QTest::newRow("links written long, leading to nothing: the file made where they lead")
        << int(LongLinkChain) << false << "" << true << false << 1 << "me" << "me" << -1
        << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"};
}

// Whatever the export does to the file, the file stays itself: its text, the names it has and
// the links to it, its owner, group and mode. Nothing is left beside it.
void tst_SampleFile::replaceKeepsTheFile()
{
    QFETCH(int, layout);
    QFETCH(bool, byNobody);
    QFETCH(QString, error);
    QFETCH(bool, replaced);
    QFETCH(bool, sameFile);
    QFETCH(int, links);
    QFETCH(QString, owner);
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(QStringList, left);
    if (needsRoot(Layout(layout)) && geteuid() != 0)
        QSKIP("another user's files, or a file system mounted, need root");
    QTemporaryDir base;
    Unprivileged::openToAll(base.path());
    QString folder = base.filePath(QStringLiteral("f"));
    QVERIFY(QDir().mkdir(folder));
    Unprivileged::openToAll(folder);
    QString name = QStringLiteral("a.txt");
    const auto at = [&](const QString &n) { return QDir(folder).filePath(n); };
    std::optional<FullFolder> full;
    std::optional<ReadOnlyFolder> readOnly;
    std::optional<ProtectedRegular> protectedRegular;
    std::optional<InodeFlag> flag;
    std::optional<Mounted> mounted;
    QString path; // where not at(name)
    QFile openFile;
    std::optional<RemovedAtEnd> madeThroughLink;
    switch (Layout(layout)) {
    case LongNewName:
        name = longName;
        break;
    case LongOldName:
        name = longName;
        QVERIFY(makeFile(at(name), oldText, 0644));
        break;
    case SecondHardLink:
        QVERIFY(makeFile(at(name), oldText, 0644) && hardLink(at(name), at(QStringLiteral("b.txt"))));
        break;
    case OthersFile:
        QVERIFY(::chmod(QFile::encodeName(folder), 0777) == 0);
        QVERIFY(makeFile(at(name), oldText, 0666, "nobody", "nogroup"));
        break;
    case ThirdUsersFile:
        QVERIFY(::chmod(QFile::encodeName(folder), 0777) == 0);
        QVERIFY(makeFile(at(name), oldText, 0666, "daemon", "daemon"));
        break;
    case SetGroupId:
        QVERIFY(makeFile(at(name), oldText, 02664, "root", "nogroup"));
        break;
    case ReadOnlyFile:
        QVERIFY(makeFile(at(name), oldText, 0444));
        break;
    case StickyFolder:
        QVERIFY(::chmod(QFile::encodeName(folder), 01777) == 0);
        QVERIFY(makeFile(at(name), oldText, 0666, "daemon", "daemon"));
        protectedRegular.emplace();
        break;
    case NoFreeInodes:
        full.emplace(QMap<QString, QByteArray>{{name, oldText}}, FullFolder::Inodes);
        if (!full->isMounted())
            QSKIP("a file system without free inodes needs mounting");
        folder = full->path();
        QVERIFY(::chmod(QFile::encodeName(at(name)), 0644) == 0);
        break;
    case LinkIntoFullDisk:
        full.emplace();
        QVERIFY(full->isValid() && QFile::link(full->filePath(QStringLiteral("target.txt")), at(name)));
        break;
    case LinkToNothing:
        QVERIFY(QFile::link(QStringLiteral("target.txt"), at(name)));
        break;
    case LinkToFile:
        QVERIFY(makeFile(at(QStringLiteral("target.txt")), oldText, 0644) && QFile::link(QStringLiteral("target.txt"), at(name)));
        break;
    case SecondHardLinkFull:
    case SecondHardLinkExt4:
    case SecondHardLinkExt2:
        full.emplace(QMap<QString, QByteArray>{{name, oldText}},
                     layout == SecondHardLinkExt4 ? FullFolder::BytesOnExt4
                     : layout == SecondHardLinkExt2 ? FullFolder::BytesOnExt2 : FullFolder::Bytes);
        if (layout != SecondHardLinkFull && !full->isMounted())
            QSKIP("a file system in an image needs mounting");
        QVERIFY(full->isValid());
        folder = full->path();
        QVERIFY(::chmod(QFile::encodeName(at(name)), 0644) == 0
                && hardLink(at(name), at(QStringLiteral("b.txt"))));
        break;
    case ReadOnlyFolderFull:
        full.emplace(QMap<QString, QByteArray>{{name, oldText}});
        QVERIFY(full->isValid());
        folder = full->path();
        QVERIFY(::chmod(QFile::encodeName(at(name)), 0666) == 0);
        readOnly.emplace(folder);
        break;
    case AppendOnlyFolder:
        QVERIFY(makeFile(at(name), oldText, 0644));
        flag.emplace(folder, FS_APPEND_FL);
        QVERIFY(flag->isSet());
        break;
    case AppendOnlyHidden:
        QVERIFY(makeFile(at(name), oldText, 0644, "nobody", "nogroup") && ::chmod(QFile::encodeName(folder), 0733) == 0);
        flag.emplace(folder, FS_APPEND_FL);
        QVERIFY(flag->isSet());
        break;
    case SecondHardLinkRamfs:
        mounted.emplace("ramfs", folder, "ramfs", MS_NOSUID | MS_NODEV, "mode=0755");
        QVERIFY(mounted->isMounted());
        QVERIFY(makeFile(at(name), oldText, 0644) && hardLink(at(name), at(QStringLiteral("b.txt"))));
        break;
    case SameLengthExt2:
        full.emplace(QMap<QString, QByteArray>{{name, QByteArray(newText.size(), 'o')}}, FullFolder::BytesOnExt2);
        if (!full->isMounted())
            QSKIP("a file system in an image needs mounting");
        folder = full->path();
        QVERIFY(::chmod(QFile::encodeName(at(name)), 0644) == 0 && hardLink(at(name), at(QStringLiteral("b.txt"))));
        break;
    case BoundOnFullDisk:
        QVERIFY(makeFile(base.filePath(QStringLiteral("source.txt")), oldText, 0644));
        full.emplace(QMap<QString, QByteArray>{{name, QByteArray()}});
        QVERIFY(full->isMounted());
        folder = full->path();
        mounted.emplace(QFile::encodeName(base.filePath(QStringLiteral("source.txt"))), at(name), nullptr, MS_BIND);
        QVERIFY(mounted->isMounted());
        break;
    case LongPathOldFile:
        folder = deepFolder(folder, 4095 - 6);
        QVERIFY(!folder.isEmpty() && makeFile(at(name), oldText, 0644));
        break;
    case LongPathNewFile: {
        const QString deep = deepFolder(base.filePath(QStringLiteral("deep")), 4092);
        QVERIFY(!deep.isEmpty() && QFile::link(deep, at(QStringLiteral("short"))));
        folder = at(QStringLiteral("short"));
        madeThroughLink.emplace(at(name));
        break;
    }
    case OpenFileInProc:
        QVERIFY(makeFile(at(name), oldText, 0644));
        openFile.setFileName(at(name));
        QVERIFY(openFile.open(QIODevice::ReadOnly));
        path = QStringLiteral("/proc/self/fd/%1").arg(openFile.handle());
        break;
    case NoDumpFile:
        QVERIFY(makeFile(at(name), oldText, 0644));
        flag.emplace(at(name), FS_NODUMP_FL);
        if (!flag->isSet())
            QSKIP("the file system keeps no such flag");
        break;
    case LongLinkChain: {
        const QString dots = QStringLiteral("./").repeated(1000);
        QVERIFY(QFile::link(dots + QStringLiteral("b.txt"), at(name))
                && QFile::link(dots + QStringLiteral("c.txt"), at(QStringLiteral("b.txt")))
                && QFile::link(dots + QStringLiteral("d.txt"), at(QStringLiteral("c.txt"))));
        break;
    }
    }
    if (path.isEmpty())
        path = at(name);
    struct stat before {};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    const QStringList linksBefore = symbolicLinks(folder);
    const QStringList fullBefore = full ? entries(full->path()) : QStringList();
    const qint64 freeBefore = full && full->isMounted() ? freeBytes(full->path()) : 0;

    QString answer;
    {
        std::optional<Unprivileged> user;
        if (byNobody)
            user.emplace();
        Watchdog guard("an export");
        try {
            replaceFile(path, newText);
        } catch (const Exception &e) {
            answer = e.Message();
        }
    }
    readOnly.reset();
    flag.reset();
    QCOMPARE(answer, error.contains(QLatin1String("%1")) ? error.arg(path) : error);
    // A refused export takes none of a full disk's room.
    if (!error.isEmpty() && full && full->isMounted())
        QCOMPARE(freeBytes(full->path()), freeBefore);
    struct stat after {};
    if (!replaced && !existed) {
        QVERIFY(::stat(QFile::encodeName(path).constData(), &after) != 0);
    } else {
        QCOMPARE(readWholeFile(path), replaced ? newText : oldText);
        QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
        QCOMPARE(existed && after.st_dev == before.st_dev && after.st_ino == before.st_ino, sameFile);
        QCOMPARE(int(after.st_nlink), links);
        QCOMPARE(userName(after.st_uid), owner == QLatin1String("me") ? userName(geteuid()) : owner);
        QCOMPARE(groupName(after.st_gid), group == QLatin1String("me") ? groupName(getegid()) : group);
        if (mode < 0) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~int(mask);
        }
        QCOMPARE(QString::number(after.st_mode & 07777, 8), QString::number(mode, 8));
    }
    QCOMPARE(entries(folder), left);
    QCOMPARE(symbolicLinks(folder), linksBefore);
    if (full)
        QCOMPARE(entries(full->path()), fullBefore);
}

// Whether the process `pid` has a file open in `folder`: a file made there nameless shows as
// "<folder>/#<inode> (deleted)".
bool holdsFileIn(pid_t pid, const QString &folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds + QLatin1Char('/') + fd).symLinkTarget().startsWith(folder + QLatin1Char('/')))
            return true;
    return false;
}

// Exports `contents` as `path` in a process of its own, killed the moment `started(pid)`
// holds; false when the export ended first.
template <class Started>
bool exportKilledWhen(const QString &path, const QByteArray &contents, Started started)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            replaceFile(path, contents);
        } catch (...) {
        }
        std::_Exit(0);
    }
    if (child < 0)
        return false;
    Watchdog guard("an export to be killed");
    int status = 0;
    bool finished = false;
    while (!finished && !started(child))
        finished = ::waitpid(child, &status, WNOHANG) == child;
    ::kill(child, SIGKILL);
    if (!finished)
        ::waitpid(child, &status, 0);
    return !finished;
}

// An export whose program is killed while it writes a new file leaves nothing, under the
// file's name or any other: it is killed once it holds a file open in the folder.
void tst_SampleFile::killedExportLeavesNothing()
{
    QTemporaryDir dir;
    QVERIFY2(exportKilledWhen(dir.filePath(QStringLiteral("a.txt")), QByteArray(64 << 20, 'x'),
                              [&](pid_t child) { return holdsFileIn(child, dir.path()); }),
             "the export ended before it could be killed");
    QCOMPARE(entries(dir.path()), QStringList());
}

void tst_SampleFile::fileSizeLimitRefuses_data()
{
    QTest::addColumn<int>("links"); // of the old file; 0: a new name
    QTest::newRow("a new name") << 0;
    QTest::newRow("an old file") << 1;
    QTest::newRow("an old file with a second name, written in place") << 2;
}

// A text larger than the process's file size limit is refused before a byte is written: the
// program is not ended by the signal the limit sends, and the old file is as it was.
void tst_SampleFile::fileSizeLimitRefuses()
{
    QFETCH(int, links);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    if (links > 0)
        QVERIFY(writeBytes(path, oldText));
    if (links > 1)
        QVERIFY(hardLink(path, dir.filePath(QStringLiteral("b.txt"))));
    const QStringList before = entries(dir.path());
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small{64 << 10, 64 << 10};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            replaceFile(path, QByteArray(1 << 20, 'x'));
        } catch (const EWriteError &) {
            std::_Exit(0);
        } catch (...) {
        }
        std::_Exit(1);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the program was ended");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(entries(dir.path()), before);
    if (links > 0)
        QCOMPARE(readWholeFile(path), oldText);
}

// An export written in place (the file has a second name) whose program is killed while it
// writes leaves a beginning of the new text, and nothing of the old after it: it is killed
// the moment the new text shows at the start of the file.
void tst_SampleFile::killedInPlaceExportLeavesNoOldText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeRepeated(path, "o", 96 << 20)
            && hardLink(path, dir.filePath(QStringLiteral("b.txt"))));
    const QByteArray contents(64 << 20, 'n');
    const int watch = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(watch >= 0);
    const bool killed = exportKilledWhen(path, contents, [&](pid_t) {
        char first = 0;
        return ::pread(watch, &first, 1, 0) == 1 && first == 'n';
    });
    ::close(watch);
    QVERIFY2(killed, "the export ended before it could be killed");
    const QByteArray left = readWholeFile(path);
    QVERIFY(left.size() > 0 && left.size() <= contents.size());
    QVERIFY(!left.contains('o'));
}

namespace {
// What the other end of a pipe or terminal does with what an export writes.
enum Reader { TakesAll, LeavesEarly, NeverReads, ReadsSlowly, Nibbles };
} // namespace

void tst_SampleFile::replaceIntoPipe_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<bool>("terminal"); // a terminal in place of a named pipe
    QTest::addColumn<bool>("written");
    QTest::newRow("a reader takes it all") << int(TakesAll) << false << true;
    QTest::newRow("the reader leaves early: a write error, and the program lives on")
        << int(LeavesEarly) << false << false;
    QTest::newRow("a reader that never reads: a write error once nothing moves")
        << int(NeverReads) << false << false;
    QTest::newRow("a terminal nobody reads: a write error once nothing moves")
        << int(NeverReads) << true << false;
    QTest::newRow("a reader slower in all than the time nothing may move: all of it")
        << int(ReadsSlowly) << false << true;
    // A page of a pipe, which is what frees room for the writer, takes longer than the limit.
    QTest::newRow("a reader taking a little at a time, a page slower than the limit: all of it")
        << int(Nibbles) << false << true;
}

// A pipe someone reads, or a terminal, is written in place, at the reader's pace. The contents
// are more than a pipe holds, so the writer waits for the reader; one that leaves early
// breaks the pipe, one that takes nothing for writeStallLimitMs fails the write, one that
// keeps taking, however slowly, gets everything.
void tst_SampleFile::replaceIntoPipe()
{
    QFETCH(int, reader);
    QFETCH(bool, terminal);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("канал.txt"));
    int readEnd = -1;
    if (terminal) {
        readEnd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (readEnd < 0 || ::grantpt(readEnd) != 0 || ::unlockpt(readEnd) != 0)
            QSKIP("no terminal to be had");
        path = QFile::decodeName(::ptsname(readEnd));
    } else {
        QVERIFY(makePipe(path));
        readEnd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    QVERIFY(readEnd >= 0);
    // Slowly: 64 KiB, what a pipe holds, a second, eight times over: more than the limit.
    // Nibbling: 400 bytes each tenth of the limit, from a pipe of one page, the first page.
    const bool slowly = reader == ReadsSlowly;
    const bool nibbles = reader == Nibbles;
    const int page = int(::sysconf(_SC_PAGESIZE));
    if (nibbles)
        QVERIFY(::fcntl(readEnd, F_SETPIPE_SZ, page) == page);
    const QByteArray contents(slowly ? 8 << 16 : nibbles ? 2 * page : 4 << 20, 'x');
    QByteArray received;
    std::thread readerThread([&] {
        pollfd wanted{readEnd, POLLIN, 0};
        while (reader != NeverReads) {
            // Waits for the writer's first bytes, then for more or for its end.
            if (::poll(&wanted, 1, -1) < 0 && errno != EINTR)
                break;
            if (reader == LeavesEarly)
                break;
            if (slowly)
                std::this_thread::sleep_for(std::chrono::milliseconds(writeStallLimitMs / 5));
            const bool nibbling = nibbles && received.size() < page;
            if (nibbling)
                std::this_thread::sleep_for(std::chrono::milliseconds(writeStallLimitMs / 10));
            char buffer[1 << 16];
            const ssize_t n = ::read(readEnd, buffer, nibbling ? 400 : sizeof buffer);
            if (n > 0)
                received.append(buffer, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
        if (reader != NeverReads)
            ::close(readEnd);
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
    if (reader == NeverReads)
        ::close(readEnd);
    QCOMPARE(failedToWrite, !written);
    if (written)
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
