#pragma once
// Shared by the benchmarks: the application object with its error boxes counted, the
// process's memory figures, a key press into a widget, and the
// plain C++ floors that do a step's bare work without any window, timed in the same run.
#include "core/FileIO.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

// The program's application object, titled `title`: an error box is counted and printed to
// stderr instead of shown, so a benchmark never waits for a person.
class BenchApplication : public TApplication {
public:
    explicit BenchApplication(const QString &title)
    {
        Title = title;
        ::Application = this;
        setErrorSink([this](const QString &, const QString &text) {
            ++errors;
            QTextStream(stderr) << "error box: " << text << '\n';
        });
    }
    ~BenchApplication()
    {
        setErrorSink(nullptr);
        ::Application = nullptr;
    }
    BenchApplication(const BenchApplication &) = delete;
    BenchApplication &operator=(const BenchApplication &) = delete;

    int errors = 0;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

inline double mib(qint64 kib)
{
    return double(kib) / 1024.0;
}

// Types `text` into `widget` as key presses, as a keyboard would; "\r" is Enter.
inline void typeInto(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        const Qt::Key key = c == QLatin1Char('\r') ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Time taken by a step: wall clock and the process's processor time (user and system), in
// milliseconds. On a busy machine the processor time varies less.
struct Span {
    double wall = 0;
    double cpu = 0;
};

// Processor time (user and system) and minor page faults of the program so far.
struct ProcessUsage {
    double cpuMs = 0;
    long pageFaults = 0;
    static ProcessUsage now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                    + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3,
                usage.ru_minflt};
    }
};

inline double cpuMs()
{
    return ProcessUsage::now().cpuMs;
}

template <class F>
Span timed(F &&f)
{
    QElapsedTimer timer;
    const double cpu = cpuMs();
    timer.start();
    f();
    return {double(timer.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

inline double parseNumber(const std::string &text)
{
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Writes v into `out` in the shortest general form; returns the length.
inline int formatNumber(double v, char *out, int size)
{
    return int(std::to_chars(out, out + size, v, std::chars_format::general, 15).ptr - out);
}

// Prints a step's time and its floor's, and their ratio (by processor time).
inline void report(QTextStream &out, const char *name, Span step, Span floor)
{
    out << QString::asprintf("%-34s %8.1f ms (cpu %8.1f)   floor %7.1f ms (cpu %7.1f)   ratio %5.1f\n",
                             name, step.wall, step.cpu, floor.wall, floor.cpu,
                             floor.cpu > 0 ? step.cpu / floor.cpu : 0.0);
    out.flush();
}

// Prints a step's time without a floor.
inline void report(QTextStream &out, const char *name, Span step)
{
    out << QString::asprintf("%-34s %8.1f ms (cpu %8.1f)\n", name, step.wall, step.cpu);
    out.flush();
}

// The floor of an export: `lines` written as a plain program writes a text file, with stdio
// (fopen, each line and CR LF, fclose), as `path`; false when that fails.
inline bool plainExport(const QString &path, const std::vector<std::string> &lines)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    bool written = true;
    for (const std::string &line : lines)
        written = std::fputs(line.c_str(), file) >= 0 && std::fputs("\r\n", file) >= 0 && written;
    return std::fclose(file) == 0 && written;
}

// Times an export command, `run`, whose dialog answers `path`: into a new file, then over the
// file it made; beside the floor, the same lines written by plainExport, new and over. Prints
// each with its size; false when a file is missing afterwards.
template <class Run>
bool benchExport(QTextStream &out, const char *name, const QString &path,
                 const std::vector<std::string> &lines, Run run)
{
    const QString floorPath = path + QStringLiteral(".floor");
    QFile::remove(path);
    QFile::remove(floorPath);
    const Span created = timed(run);
    const Span replaced = timed(run);
    const Span floorCreated = timed([&] { plainExport(floorPath, lines); });
    const Span floorReplaced = timed([&] { plainExport(floorPath, lines); });
    out << "export " << name << ", " << QFileInfo(path).size() / 1024 << " KiB (floor's "
        << QFileInfo(floorPath).size() / 1024 << " KiB):\n";
    report(out, "  into a new file", created, floorCreated);
    report(out, "  over the file it made", replaced, floorReplaced);
    return QFileInfo(path).isFile() && QFileInfo(floorPath).isFile();
}

// Writes a file of the largest size an import takes (maxReadFileSize), in one of the shapes
// that cost the most memory: "rows", a full grid of 10,000,000 rows of `perRow` equal-length
// digit tokens, different in every row; "digits", one token of digits; "cyrillic", one token
// of Cyrillic letters, which a cell keeps as UTF-16. False when it cannot be written or the
// shape is unknown.
inline bool writeLargestImport(const QString &path, const QString &shape, int perRow)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = maxReadFileSize;
    if (shape == QLatin1String("digits") || shape == QLatin1String("cyrillic")) {
        const QByteArray chunk(1 << 20, shape == QLatin1String("digits") ? '7' : '\xc0');
        for (qint64 left = size; left > 0; left -= chunk.size())
            if (file.write(chunk.constData(), std::min<qint64>(left, chunk.size())) <= 0)
                return false;
        return true;
    }
    if (shape != QLatin1String("rows"))
        return false;
    const int rows = 10000000;
    // Each row: its tokens, a blank between them, CR LF; the tokens as long as the size allows.
    const int tokenLength = int((size / rows - 2 - (perRow - 1)) / perRow);
    QByteArray line;
    for (int r = 1; r <= rows; ++r) {
        line.clear();
        const QByteArray number = QByteArray::number(r);
        for (int t = 0; t < perRow; ++t) {
            if (t > 0)
                line += ' ';
            line += QByteArray(tokenLength - number.size(), '1' + char(t)) + number;
        }
        line += "\r\n";
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

// Imports the largest file an import takes, in `shape` (see writeLargestImport), by calling
// `import` with the main window shown and the open dialog answered, and prints the time, the
// rows `rows` tells and the peak memory. Returns the exit code: 1 when the file cannot be
// written or an error box showed.
template <class Import, class Rows>
int benchLargestImport(BenchApplication &app, const QString &shape, int perRow, Import import, Rows rows)
{
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.txt"));
    if (!writeLargestImport(path, shape, perRow)) {
        out << "unknown shape or file not written: " << shape << '\n';
        return 1;
    }
    setFileDialogAnswerer([&](const FileDialogRequest &) { return std::optional<QString>(path); });
    QCoreApplication::processEvents();
    const qint64 before = statusKiB("VmHWM");
    const Span took = timed([&] { import(); });
    const qint64 after = statusKiB("VmHWM");
    setFileDialogAnswerer({});
    out << QString::asprintf("largest import, %s, %lld bytes: %.0f ms, %lld rows; peak %.0f MiB "
                             "before, %.0f MiB after (%.2f x the file)\n",
                             qPrintable(shape), QFileInfo(path).size(), took.wall,
                             qint64(rows()), mib(before), mib(after),
                             double(after - before) * 1024 / double(QFileInfo(path).size()));
    return app.errors == 0 ? 0 : 1;
}
