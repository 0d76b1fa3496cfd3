#pragma once
// Shared by the benchmarks: the process's memory figures, a key press into a widget, and the
// plain C++ floors that do a step's bare work without any window, timed in the same run.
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
#include <vector>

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

// Milliseconds taken by f().
template <class F>
double timedMs(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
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

// Prints "name: t ms  (floor f ms, ratio r)".
inline void report(QTextStream &out, const char *name, double ms, double floorMs)
{
    out << QString::asprintf("%-34s %9.1f ms   floor %8.1f ms   ratio %6.1f\n", name, ms, floorMs,
                             floorMs > 0 ? ms / floorMs : 0.0);
    out.flush();
}
