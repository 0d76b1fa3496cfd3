#pragma once
// Shared by the benchmarks: the application object with its error boxes counted, the
// process's memory figures, a key press into a widget, and the
// plain C++ floors that do a step's bare work without any window, timed in the same run.
#include "platform/Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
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
        SetErrorSink([this](const QString &, const QString &text) {
            ++errors;
            QTextStream(stderr) << "error box: " << text << '\n';
        });
    }
    ~BenchApplication()
    {
        SetErrorSink(nullptr);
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

inline double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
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
