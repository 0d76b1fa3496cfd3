#pragma once
// Shared by both programs' bad-input tests, which drive the real main window in an X server:
// the bad files (made once per run, the large ones included), the user's sample typed into
// the grid key by key, a snapshot of what a window shows, the real file dialog answered by
// typing a name into it, and the steps of a row that both programs take alike. Each
// program's test checks its own window's state after them (a step's failure is recorded;
// the test returns when QTest::currentTestFailed()).
#include "HostileFiles.h"
#include "TestSupport.h"
#include "core/FileIO.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace BadInput {

// The files, by name within the folder writeFiles() fills.
inline const QString missing = QStringLiteral("нет такого файла.txt");
inline const QString folder = QStringLiteral("папка.txt");
inline const QString unreadable = QStringLiteral("без права чтения.txt");
inline const QString png = QStringLiteral("рисунок.png");
inline const QString nulBytes = QStringLiteral("нули.txt");
inline const QString oneToken = QStringLiteral("одна лексема 100 МБ.txt");
inline const QString manyValues = QStringLiteral("значения 200 МБ.txt");
inline const QString subOnly = QStringLiteral("только 1A.txt");
inline const QString crOnly = QStringLiteral("только CR.txt");
inline const QString utf8 = QStringLiteral("UTF-8.txt");
inline const QString readOnlyFolder = QStringLiteral("только для чтения");
// A named pipe nobody is at the other end of, a .txt name for a device that never ends, and
// a file (sparse) one byte larger than an import takes.
inline const QString namedPipe = QStringLiteral("канал.txt");
inline const QString zeroLink = QStringLiteral("нули без конца.txt");
inline const QString tooLarge = QStringLiteral("больше 512 МиБ.txt");
// A writable file in the read-only folder that an export writes in place; made anew for each
// such export.
inline const QString inPlace = QStringLiteral("на месте");

constexpr qint64 oneTokenSize = 100 << 20;
constexpr qint64 manyValuesSize = 200 << 20;
// A value a line, five bytes each: 41,943,040 values, beyond any grid.
inline const QByteArray manyValuesLine = QByteArrayLiteral("1,5\r\n");
// Three values, one of them with NUL inside, one a NUL alone.
inline const QByteArray nulContents = QByteArray("1,5\0x\r\n\0\r\n7", 11);
// Lines ended by CR alone: CR is dropped, so they join.
inline const QByteArray crContents = QByteArrayLiteral("1,5\r2\r3\r");
// "Привет мир" and two numbers, in UTF-8, where the programs read 1251.
inline const QByteArray utf8Contents = QStringLiteral("Привет мир\r\n1,5 2\r\n").toUtf8();
// The UTF-8 words as 1251 reads their bytes.
inline const QString utf8Hello = QStringLiteral("РџСЂРёРІРµС‚");
inline const QString utf8World = QStringLiteral("РјРёСЂ");
// A PNG file's signature holds 0x1A as its seventh byte: reading stops there, leaving
// 0x89 'P' 'N' 'G' CR LF, one token.
inline const QString pngToken = QStringLiteral("‰PNG");
// What an old file in an export's way holds.
inline const QByteArray oldContents = QByteArrayLiteral("old contents\r\n");

// Answers every file dialog with `path`.
inline void answerWith(const QString &path)
{
    setFileDialogAnswerer([path](const FileDialogRequest &) { return std::optional<QString>(path); });
}

// Presses Ctrl+`key` in `window`, acting as an unprivileged user while it runs if asked. A
// command that does not come back ends the run instead of stalling it.
inline void pressCommand(QWidget *window, int key, bool unprivileged = false)
{
    std::optional<Unprivileged> user;
    if (unprivileged)
        user.emplace();
    const Watchdog guard("the command");
    QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
}

// The import failures both programs share: the file, whether it is read as an unprivileged
// user, and the error box's text (%1: the file's full path).
inline void addImportRefusedRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unprivileged");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file")
        << missing << false << "Cannot open file \"%1\". No such file or directory.";
    QTest::newRow("folder chosen as a file") << folder << false << "Cannot open file \"%1\". Is a directory.";
    QTest::newRow("file without read permission")
        << unreadable << true << "Cannot open file \"%1\". Permission denied.";
    QTest::newRow("200 MB of values, more rows than a grid holds")
        << manyValues << false << "Grid too large for operation.";
    QTest::newRow("a named pipe nobody writes to")
        << namedPipe << false << "Cannot open file \"%1\". Not a regular file.";
    QTest::newRow("a .txt link to /dev/zero")
        << zeroLink << false << "Cannot open file \"%1\". Not a regular file.";
    QTest::newRow("one byte more than an import takes")
        << tooLarge << false << "Cannot open file \"%1\". File too large.";
}

// Where an export goes in the tables: a full disk, the read-only folder (acting as an
// unprivileged user), the folder of the bad files (as one too), a named pipe of its own that
// the test holds open to read but never reads (as one too).
enum Place { FullDisk, ReadOnlyFolder, FilesFolder, UnreadPipe };

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Makes every bad file in `dir`, open to the user the unprivileged cases act as: the folder
// searchable by all, the read-only folder holding an old file anyone may write.
inline bool writeFiles(const QString &dir)
{
    const QDir d(dir);
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    Unprivileged::openToAll(dir);
    return d.mkdir(folder) && writeBytes(d.filePath(unreadable), "1\r\n")
        && QFile::setPermissions(d.filePath(unreadable), {})
        && image.save(d.filePath(png), "PNG")
        && writeBytes(d.filePath(nulBytes), nulContents)
        && writeRepeated(d.filePath(oneToken), "7", oneTokenSize)
        && writeRepeated(d.filePath(manyValues), manyValuesLine, manyValuesSize)
        && writeBytes(d.filePath(subOnly), QByteArray(16, '\x1a'))
        && writeBytes(d.filePath(crOnly), crContents)
        && writeBytes(d.filePath(utf8), utf8Contents)
        && makePipe(d.filePath(namedPipe))
        && QFile::link(QStringLiteral("/dev/zero"), d.filePath(zeroLink))
        && writeBytes(d.filePath(tooLarge), {}) && QFile::resize(d.filePath(tooLarge), maxReadFileSize + 1)
        && d.mkdir(readOnlyFolder)
        && writeBytes(d.filePath(readOnlyFolder + QStringLiteral("/old.txt")), oldContents)
        && QFile::setPermissions(d.filePath(readOnlyFolder + QStringLiteral("/old.txt")), readWriteByAll)
        && QFile::setPermissions(d.filePath(readOnlyFolder), readAndSearchByAll);
}

// Gives the read-only folder back its write permission, so the folder can be removed.
inline void releaseFiles(const QString &dir)
{
    QFile::setPermissions(QDir(dir).filePath(readOnlyFolder),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Puts a file named `name` holding the old contents, which anyone may write, into the
// read-only folder of `dir`; its full path, or an empty text when that fails.
inline QString writableInReadOnlyFolder(const QString &dir, const QString &name)
{
    const QDir folder(QDir(dir).filePath(readOnlyFolder));
    const QString path = folder.filePath(name);
    const auto permissions = QFile::permissions(folder.path());
    const bool made = QFile::setPermissions(folder.path(), permissions | QFileDevice::WriteOwner)
        && writeBytes(path, oldContents)
        && QFile::setPermissions(path, readWriteByAll);
    return QFile::setPermissions(folder.path(), permissions) && made ? path : QString();
}

// Clicks `widget` at `point` with the left button, as a mouse would.
inline void click(QWidget *widget, QPoint point = QPoint())
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      point.isNull() ? widget->rect().center() : point);
}

// Clicks the count field, takes its text back with backspaces and types `count` and Enter.
inline void typeCount(QLineEdit *edit, const QString &count)
{
    click(edit);
    QTest::keyClick(edit, Qt::Key_End);
    typeText(edit, QString(edit->text().size(), QLatin1Char('\b')) + count + QLatin1Char('\r'));
}

// Clicks each data cell of `rows` (texts by column from column 1) and types its text,
// leaving it with Tab.
inline void typeCells(TStringGrid *grid, const QList<QStringList> &rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            // Data row r + 1, column c + 1, as the view numbers them below the fixed row.
            const QModelIndex index = grid->model()->index(r + 1 - grid->FixedRows(), c);
            click(grid->viewport(), grid->visualRect(index).center());
            typeText(nullptr, rows[r][c] + QLatin1Char('\t'));
        }
}

// Answers the next file dialog shown, the real one, by typing `name` into its name field and
// pressing Enter, as a user would; keeps the dialog's title, and whether it took the name.
class TypedFileDialogAnswer : public QObject {
public:
    explicit TypedFileDialogAnswer(QString name) : m_name(std::move(name))
    {
        qApp->installEventFilter(this);
    }
    QString title;
    bool answered = false;
    bool accepted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QFileDialog *>(watched);
        if (dialog && event->type() == QEvent::Show && !answered) {
            answered = true;
            // Typed once the dialog runs its own event loop.
            QMetaObject::invokeMethod(this, [this, d = QPointer<QFileDialog>(dialog)] {
                if (d)
                    type(d);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void type(QFileDialog *dialog)
    {
        title = dialog->windowTitle();
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dialog->reject();
            return;
        }
        // The name field has the focus, as when a user types: the dialog follows the typing
        // (the files it selects as the name grows) only then.
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        typeText(edit, m_name);
        QTest::keyClick(edit, Qt::Key_Return);
        // A dialog that did not take the name is closed, so that the test goes on to fail.
        accepted = !dialog->isVisible();
        if (!accepted)
            dialog->reject();
    }

    QString m_name;
};

// Qt's file dialog keeps its settings (the last folder visited) in a folder of the test's.
class DialogSettingsAside {
public:
    DialogSettingsAside()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

// A program's main window as the shared steps drive it, and where its error boxes go.
struct Program {
    QWidget *window;
    QLineEdit *count;          // the count field
    const TStringGrid *sample; // the sample grid
    QString title;             // the error boxes' caption
    const std::vector<ErrorBox> *boxes;
};

// The window still takes input after a command: a count typed into its count field resizes
// its sample grid.
inline void checkAnswers(const Program &p)
{
    typeCount(p.count, QStringLiteral("5"));
    QCOMPARE(p.sample->RowCount(), 6);
}

// Ctrl+`key` with the dialog answered with `target`: one error box with the program's caption
// and `error` (%1: the target), and the focus where it was.
inline void checkRefused(const Program &p, int key, const QString &target, bool unprivileged,
                         const QString &error)
{
    answerWith(target);
    QWidget *focus = QApplication::focusWidget();
    pressCommand(p.window, key, unprivileged);
    QCOMPARE(p.boxes->size(), size_t(1));
    QCOMPARE(p.boxes->front().caption, p.title);
    QCOMPARE(p.boxes->front().text, error.contains(QLatin1String("%1")) ? error.arg(target) : error);
    QCOMPARE(QApplication::focusWidget(), focus);
}

// Where an export row writes, in the folder `place` names, with the old files a full disk
// holds (by name: their old contents); and what that folder held before.
class ExportTarget {
public:
    ExportTarget(Place place, const QString &filesDir, const QString &name, const QStringList &oldFiles)
    {
        QString folder = place == FilesFolder ? filesDir : QDir(filesDir).filePath(readOnlyFolder);
        if (place == UnreadPipe) {
            m_pipeDir.emplace();
            folder = m_pipeDir->path();
            Unprivileged::openToAll(folder);
            const QString pipe = m_pipeDir->filePath(name);
            if (makePipe(pipe))
                m_reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
        if (place == FullDisk) {
            QMap<QString, QByteArray> files;
            for (const QString &old : oldFiles)
                files.insert(old, oldContents);
            m_full.emplace(files);
            folder = m_full->path();
        }
        m_folder = QDir(folder);
        m_path = m_folder.filePath(name);
        m_before = entries();
    }
    ~ExportTarget()
    {
        if (m_reader >= 0)
            ::close(m_reader);
    }
    ExportTarget(const ExportTarget &) = delete;
    ExportTarget &operator=(const ExportTarget &) = delete;
    bool isValid() const { return (!m_full || m_full->isValid()) && (!m_pipeDir || m_reader >= 0); }
    QString path() const { return m_path; }
    // Nothing added or taken away, the old files whole.
    void checkUntouched() const
    {
        QCOMPARE(entries(), m_before);
        for (const QString &old : m_folder.entryList({QStringLiteral("old.*")}))
            QCOMPARE(readBytes(m_folder.filePath(old)), oldContents);
    }

private:
    QStringList entries() const
    {
        return m_folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    std::optional<FullFolder> m_full;
    std::optional<QTemporaryDir> m_pipeDir;
    int m_reader = -1;
    QDir m_folder;
    QString m_path;
    QStringList m_before;
};

// Ctrl+`key`, acting as an unprivileged user, over `target`, a writable file of the read-only
// folder (writableInReadOnlyFolder): no error box, nothing left beside it.
inline void exportInPlace(const Program &p, int key, const QString &target)
{
    const QDir folder = QFileInfo(target).dir();
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    answerWith(target);
    pressCommand(p.window, key, true);
    QVERIFY(p.boxes->empty());
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// Imports the file of one 100 MB token (a paint of its cell timed): one row holding it whole.
inline void importHugeToken(const Program &p, const QString &path)
{
    answerWith(path);
    QElapsedTimer timer;
    timer.start();
    pressCommand(p.window, Qt::Key_I);
    const qint64 imported = timer.restart();
    p.sample->viewport()->repaint();
    qInfo("imported in %lld ms, its cell painted in %lld ms", imported, timer.elapsed());
    QVERIFY(p.boxes->empty());
    QCOMPARE(p.sample->RowCount(), 2);
    QCOMPARE(p.count->text(), QStringLiteral("1"));
    const QString token = p.sample->Cells(1, 1);
    QCOMPARE(token.size(), oneTokenSize);
    QCOMPARE(token.count(QLatin1Char('7')), oneTokenSize);
}

// A count beyond any grid typed into the count field: refused, the focus left in the field.
inline void refuseCount(const Program &p, const QString &count)
{
    typeCount(p.count, count);
    QCOMPARE(p.boxes->size(), size_t(1));
    QCOMPARE(p.boxes->front().text, QStringLiteral("Grid too large for operation."));
    QCOMPARE(p.count->text(), count);
    QCOMPARE(QApplication::focusWidget(), p.count);
}

// Through the real file dialog, names of Cyrillic letters and blanks typed into it: exports
// the sample into `dir` as `exportName` (typed without its extension, which the dialog adds),
// then imports `importName` from there.
inline void exportThenImportByTypedNames(const Program &p, const QTemporaryDir &dir,
                                         const QString &exportName, const QString &importName)
{
    setFileDialogAnswerer({});
    {
        TypedFileDialogAnswer answer(dir.filePath(exportName));
        QTest::keyClick(p.window, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(answer.accepted);
        QCOMPARE(answer.title, QStringLiteral("Экспорт выборки"));
    }
    QVERIFY(p.boxes->empty());
    {
        TypedFileDialogAnswer answer(dir.filePath(importName));
        QTest::keyClick(p.window, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(answer.accepted);
        QCOMPARE(answer.title, QStringLiteral("Импорт выборки"));
    }
}

} // namespace BadInput
