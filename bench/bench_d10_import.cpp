// Times Dromb_10 on a large pair file through its real main window (offscreen, the open
// dialog answered): "Импорт выборки", then "Вычислить параметры" and the chart's redraw,
// then "Экспорт выборки" into a new file and over it, beside a plain stdio writer.
// The floor is the same file read and turned into doubles with std::from_chars alone.
// With --sorted-x the file's X values ascend, so every chart point is added at the end of
// its series: the cost of the chart steps without any reordering of points.
// Usage: bench_d10_import [pairs] [--import-only] [--sorted-x]   (default 1000000 pairs)
//        bench_d10_import --largest rows|digits|cyrillic   (the import of the largest file taken)
#include "BenchSupport.h"
#include "core/FileIO.h"
#include "core/NumberText.h"
#include "core/SampleFile.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "sample2d/Unit1.h"
#include "sample2d/Unit2.h"
#include "sample2d/Unit3.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <charconv>
#include <random>
#include <vector>

using namespace Dromb10;

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\r' || (c >= '\t' && c <= '\f');
}

// The floor: every token of the file as a double, nothing else.
std::vector<double> readWithFromChars(const QString &path)
{
    const QByteArray bytes = readWholeFile(path);
    std::vector<double> values;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end) {
        while (p < end && isSeparator(*p))
            ++p;
        if (p == end)
            break;
        double value = 0;
        const std::from_chars_result r = std::from_chars(p, end, value);
        values.push_back(value);
        p = r.ptr;
        while (p < end && !isSeparator(*p))
            ++p;
    }
    return values;
}

qint64 perSecond(qint64 count, qint64 ms)
{
    return count * 1000 / qMax<qint64>(ms, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool importOnly = args.contains(QStringLiteral("--import-only"));
    const bool sortedX = args.contains(QStringLiteral("--sorted-x"));
    int n = 1000000;
    for (const QString &a : args)
        if (!a.startsWith(QLatin1Char('-')))
            n = a.toInt();
    // Points, so that std::from_chars reads the very same file.
    setDecimalSeparator(QLatin1Char('.'));

    BenchApplication app(QStringLiteral("ДРОМБ 10"));
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    Form1->Show();
    if (args.size() == 2 && args[0] == QLatin1String("--largest"))
        return benchLargestImport(app, args[1], 2, [] { Form1->N2->trigger(); },
                                  [] { return Form1->StringGrid1->RowCount() - 1; });
    QCoreApplication::processEvents();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pairs.txt"));
    {
        std::mt19937_64 random(12345);
        std::normal_distribution<double> x(50, 12), noise(0, 5);
        std::vector<double> xs(size_t(std::max(n, 0)));
        for (double &xi : xs)
            xi = x(random);
        if (sortedX)
            std::sort(xs.begin(), xs.end());
        SampleFileWriter writer;
        for (double xi : xs)
            writer.writeLine(FloatToStrF(xi, ffFixed, 8, 4), FloatToStrF(2 * xi + noise(random), ffFixed, 8, 4));
        replaceFile(path, writer.bytes());
    }
    const qint64 fileSize = QFile(path).size();
    setFileDialogAnswerer([&](const FileDialogRequest &) { return std::optional<QString>(path); });

    QTextStream out(stdout);
    QElapsedTimer timer;

    timer.start();
    const std::vector<double> floorValues = readWithFromChars(path);
    const qint64 floor = timer.restart();

    Form1->N2->trigger();
    QCoreApplication::processEvents();
    const qint64 import = timer.restart();

    qint64 compute = 0, repaint = 0;
    if (!importOnly) {
        Form1->Button1->click();
        compute = timer.restart();
        QCoreApplication::processEvents();
        repaint = timer.restart();
    }

    out << n << (sortedX ? " pairs in ascending X, " : " pairs, ") << fileSize << " bytes (" << fileSize / qMax(n, 1) << " bytes per pair)\n";
    out << "floor (std::from_chars): " << floor << " ms, " << perSecond(n, floor) << " pairs/s ("
        << floorValues.size() / 2 << " pairs read)\n";
    out << "import (Ctrl+I):         " << import << " ms, " << perSecond(n, import) << " pairs/s, "
        << double(import) / qMax<qint64>(floor, 1) << " x the floor; rows: "
        << Form1->StringGrid1->RowCount() - 1 << "\n";
    if (!importOnly) {
        out << "compute (Button1):       " << compute << " ms, " << perSecond(n, compute) << " pairs/s\n";
        out << "repaint after compute:   " << repaint << " ms\n";
        out << "whole (import to chart): " << import + compute + repaint << " ms; labels "
            << Form1->Label1->Caption() << ' ' << Form1->Label2->Caption() << ' '
            << Form1->Label4->Caption() << "; points " << Form1->Series2->Count() << "\n";
    }
    bool exported = true;
    if (!importOnly) {
        std::vector<std::string> lines;
        for (int row = 1; row < Form1->StringGrid1->RowCount(); ++row)
            lines.push_back((Form1->StringGrid1->Cells(1, row) + QLatin1Char('\t')
                             + Form1->StringGrid1->Cells(2, row)).toStdString());
        const QString exportPath = dir.filePath(QStringLiteral("exported.txt"));
        setFileDialogAnswerer([&](const FileDialogRequest &) { return std::optional<QString>(exportPath); });
        exported = benchExport(out, "sample (Ctrl+E)", exportPath, lines, [] { Form1->N3->trigger(); });
    }
    const qint64 kib = statusKiB("VmHWM");
    out << "peak memory:             " << kib / 1024 << " MiB, " << kib * 1024 / qMax(n, 1)
        << " bytes per pair\n";
    out << "error boxes: " << app.errors << '\n';
    setFileDialogAnswerer(nullptr);
    return app.errors == 0 && exported ? 0 : 1;
}
