// Times Dromb_9's value list commands through its real main window (offscreen, dialogs
// answered): the import of a file of random values against a plain reading of the same file
// with std::from_chars, then the three exports, each into a new file and over it, beside a
// plain stdio writer of the same lines. Prints times, ratios and peak memory.
// Usage: bench_d9_files [values]   (default 1000000)
//        bench_d9_files --largest rows|digits|cyrillic   (the import of the largest file taken)
#include "BenchSupport.h"
#include "core/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "sample1d/Unit1.h"
#include "sample1d/Unit2.h"
#include "sample1d/Unit3.h"
#include "sample1d/Unit4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <charconv>
#include <random>
#include <vector>

using namespace Dromb9;

namespace {

// Peak resident memory of the whole program so far, in MiB.
qint64 peakMiB()
{
    return statusKiB("VmHWM") / 1024;
}

// The file read whole and every value converted, as a program without any grid would.
size_t plainReading(const QString &path, double &sum)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    std::vector<double> values;
    const char *p = bytes.constData(), *end = p + bytes.size();
    while (p < end) {
        while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
            ++p;
        if (p == end)
            break;
        double v = 0;
        const auto result = std::from_chars(p, end, v);
        values.push_back(v);
        p = result.ptr == p ? p + 1 : result.ptr;
    }
    for (double v : values)
        sum += v;
    return values.size();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const bool largest = argc > 2 && QByteArray(argv[1]) == "--largest";
    const int n = argc > 1 && !largest ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("values.txt"));

    if (!largest) {
        std::mt19937_64 random(12345);
        std::normal_distribution<double> normal(50, 12);
        setDecimalSeparator(QLatin1Char('.')); // std::from_chars reads a point
        QByteArray bytes;
        bytes.reserve(qsizetype(n) * 10);
        for (int i = 0; i < n; ++i) {
            bytes += FloatToStrF(normal(random), ffFixed, 8, 4).toLatin1();
            bytes += "\r\n";
        }
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        out << n << " values, " << QFileInfo(input).size() / 1024 << " KiB file\n";
    }

    BenchApplication app(QStringLiteral("ДРОМБ 9"));
    QString answer = input;
    setFileDialogAnswerer([&](const FileDialogRequest &) { return std::optional<QString>(answer); });
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    app.CreateForm(Form4);
    Form1->Show();
    if (largest)
        return benchLargestImport(app, QString::fromLatin1(argv[2]), 1, [] { Form1->N2->trigger(); },
                                  [] { return Form1->StringGrid1->RowCount() - 1; });
    QCoreApplication::processEvents();
    const qint64 peakBefore = peakMiB();
    QElapsedTimer timer;

    double sum = 0;
    ProcessUsage u0 = ProcessUsage::now();
    timer.start();
    const size_t plainCount = plainReading(input, sum);
    const qint64 plain = timer.nsecsElapsed() / 1000;
    ProcessUsage u1 = ProcessUsage::now();

    timer.restart();
    Form1->N2->trigger();
    const qint64 import = timer.nsecsElapsed() / 1000;
    ProcessUsage u2 = ProcessUsage::now();
    timer.restart();
    QCoreApplication::processEvents();
    const qint64 repaint = timer.nsecsElapsed() / 1000;
    const qint64 peakAfterImport = peakMiB();

    out << "plain reading (from_chars): " << plain / 1000 << " ms (" << plainCount << " values, sum "
        << sum << ")\n";
    out << "import (N2):                 " << import / 1000 << " ms, " << double(import) / double(plain)
        << " x plain, " << qint64(n) * 1000000 / qMax<qint64>(import, 1) << " values/s\n";
    out << "processor time:              plain " << qint64(u1.cpuMs - u0.cpuMs)
        << " ms, import " << qint64(u2.cpuMs - u1.cpuMs) << " ms; page faults: plain "
        << u1.pageFaults - u0.pageFaults << ", import " << u2.pageFaults - u1.pageFaults << '\n';
    out << "repaint after import:        " << repaint / 1000 << " ms\n";
    out << "rows imported:               " << Form1->StringGrid1->RowCount() - 1 << ", count field "
        << Form1->Edit1->Text() << '\n';
    out << "peak memory:                 " << peakBefore << " MiB before, " << peakAfterImport
        << " MiB after the import (" << (peakAfterImport - peakBefore) * 1048576 / n
        << " bytes per value)\n";

    Form1->Button1->click(); // the variation series and the table, for their exports
    QCoreApplication::processEvents();
    const struct {
        TMenuItem *command;
        const TStringGrid *grid;
        const char *name;
    } exports[] = {{Form1->N3, Form1->StringGrid1, "sample"},
                   {Form1->N5, Form1->StringGrid2, "variation series"},
                   {Form1->N6, Form1->StringGrid3, "distribution"}};
    bool exported = true;
    for (const auto &e : exports) {
        std::vector<std::string> lines;
        for (int r = 1; r < e.grid->RowCount(); ++r)
            lines.push_back(e.grid->Cells(1, r).toStdString());
        answer = dir.filePath(QString::fromLatin1(e.name) + QStringLiteral(".txt"));
        exported = benchExport(out, e.name, answer, lines, [&] { e.command->trigger(); }) && exported;
    }
    out << "peak memory at the end:      " << peakMiB() << " MiB\n";
    out << "error boxes: " << app.errors << '\n';
    setFileDialogAnswerer({});
    return app.errors == 0 && exported ? 0 : 1;
}
