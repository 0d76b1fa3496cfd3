// Times Dromb_9 on a large sample through its real windows (offscreen), each step beside a
// plain C++ floor doing its bare work in the same run:
//   the count field (count typed, Enter: both grids get the rows and their numbers), the
//   program's memory afterwards, and scrolling both grids to their last row;
//   filling the grid; "Вычислить параметы"; showing the histogram window; the peak memory of
//   the whole program per value.
// Usage: bench_d9_large_sample [values]      (default 1000000 values)
//        bench_d9_large_sample far [row]
//   "far" writes one text at the given row (default 9999999) of the sample grid of a freshly
//   started program and prints how much the resident memory grew.
#include "BenchSupport.h"
#include "core/Histograms.h"
#include "core/NumberText.h"
#include "platform/Application.h"
#include "sample1d/Unit1.h"
#include "sample1d/Unit2.h"
#include "sample1d/Unit3.h"
#include "sample1d/Unit4.h"

#include <QApplication>
#include <QScrollBar>
#include <cmath>
#include <random>

using namespace Dromb9;

namespace {

// The sample as the floors read it: texts with a decimal point.
std::vector<std::string> floorTexts(const std::vector<double> &values)
{
    std::vector<std::string> texts(values.size());
    char buffer[32];
    for (size_t i = 0; i < values.size(); ++i) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, values[i],
                                       std::chars_format::fixed, 4).ptr;
        texts[i].assign(buffer, end);
    }
    return texts;
}

volatile size_t sink; // keeps the floors' results alive

// The count field's bare work: both grids' row numbers written as text.
Span countFloor(int n)
{
    return timed([&] {
        char buffer[16];
        size_t total = 0;
        for (int grid = 0; grid < 2; ++grid)
            for (int r = 1; r <= n; ++r)
                total += size_t(std::to_chars(buffer, buffer + sizeof buffer, r).ptr - buffer);
        sink = total;
    });
}

// Filling: n values written as fixed-format texts.
Span fillFloor(const std::vector<double> &values)
{
    return timed([&] {
        char buffer[32];
        size_t total = 0;
        for (double v : values)
            total += size_t(std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4).ptr
                            - buffer);
        sink = total;
    });
}

// The computation's bare work: parse, sort, mean and variance, the variation series and the
// distribution function table as texts.
Span computeFloor(const std::vector<std::string> &texts)
{
    return timed([&] {
        std::vector<double> x(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            x[i] = parseNumber(texts[i]);
        std::sort(x.begin(), x.end());
        double sum = 0;
        for (double v : x)
            sum += v;
        const double m = sum / double(x.size());
        double q = 0;
        for (double v : x)
            q += (v - m) * (v - m);
        char buffer[40];
        size_t total = size_t(q);
        for (size_t k = 0; k < x.size(); ++k)
            if (k == 0 || x[k] != x[k - 1]) {
                total += size_t(formatNumber(x[k], buffer, sizeof buffer));
                total += size_t(formatNumber(double(k) / double(x.size()), buffer, sizeof buffer));
            }
        sink = total;
    });
}

// The histogram window's bare work: parse the variation series, count the values per interval.
Span histogramFloor(const std::vector<std::string> &sortedTexts)
{
    return timed([&] {
        std::vector<double> x(sortedTexts.size());
        for (size_t i = 0; i < sortedTexts.size(); ++i)
            x[i] = parseNumber(sortedTexts[i]);
        const int m = intervalCount(int(x.size()));
        const double h = (x.back() - x.front()) / m;
        size_t total = 0;
        for (int r = 1; r <= m; ++r) {
            const double a = x.front() + (r - 1) * h, b = r < m ? a + h : x.back();
            total += size_t(std::upper_bound(x.begin(), x.end(), b) - std::lower_bound(x.begin(), x.end(), a));
        }
        sink = total;
    });
}

int farCell(QTextStream &out, int row)
{
    QCoreApplication::processEvents();
    const qint64 before = statusKiB("VmRSS");
    const Span span = timed([&] {
        Form1->StringGrid1->SetCells(1, row, QStringLiteral("1,5"));
        QCoreApplication::processEvents();
    });
    const qint64 after = statusKiB("VmRSS");
    out << QString::asprintf("one text at row %d: %.2f ms, resident memory %+.2f MiB (%.1f -> %.1f MiB)\n",
                             row, span.wall, mib(after - before), mib(before), mib(after));
    return Form1->StringGrid1->Cells(1, row) == QStringLiteral("1,5") ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool far = !args.isEmpty() && args.first() == QLatin1String("far");
    if (far)
        args.removeFirst();
    const int n = args.isEmpty() ? (far ? 9999999 : 1000000) : args.first().toInt();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    setDecimalSeparator(QLatin1Char(','));
    BenchApplication app(QStringLiteral("ДРОМБ 9"));
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    app.CreateForm(Form4);
    Form1->Show();
    QTextStream out(stdout);
    if (far) {
        const int result = farCell(out, n);
        return result;
    }
    QCoreApplication::processEvents();
    const qint64 startKiB = statusKiB("VmRSS");

    out << n << " values\n";
    const Span count = timed([&] {
        Form1->Edit1->setText(QString());
        typeInto(Form1->Edit1, QString::number(n) + QLatin1Char('\r'));
        QCoreApplication::processEvents();
    });
    const qint64 afterCountKiB = statusKiB("VmRSS");
    const Span scroll = timed([&] {
        Form1->StringGrid1->scrollToBottom();
        Form1->StringGrid1->viewport()->repaint();
        Form1->StringGrid2->scrollToBottom();
        Form1->StringGrid2->viewport()->repaint();
    });
    const bool scrolledToEnd = Form1->StringGrid1->verticalScrollBar()->value()
                               == Form1->StringGrid1->verticalScrollBar()->maximum();
    Form1->StringGrid1->scrollToTop();
    Form1->StringGrid2->scrollToTop();

    // The sample, made only now so that it is not in the memory figure above.
    std::mt19937_64 random(12345);
    std::normal_distribution<double> normal(50, 12);
    std::vector<double> values(static_cast<size_t>(n));
    for (double &v : values)
        v = std::round(normal(random) * 1e4) / 1e4;

    const Span fill = timed([&] {
        for (int r = 1; r <= n; ++r)
            Form1->StringGrid1->SetCells(1, r, FloatToStrF(values[size_t(r - 1)], ffFixed, 8, 4));
        QCoreApplication::processEvents();
    });
    const Span compute = timed([&] { Form1->Button1->click(); });
    const Span repaint = timed([] { QCoreApplication::processEvents(); });
    const Span show = timed([&] {
        Form1->Button2->click();
        QCoreApplication::processEvents();
    });
    const qint64 peakKiB = statusKiB("VmHWM");
    const int distinct = Form1->StringGrid3->RowCount() - 2;

    // The floors run last, so their memory is not in the program's peak.
    const std::vector<std::string> texts = floorTexts(values);
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<std::string> sortedTexts = floorTexts(sorted);

    out << "distinct values: " << distinct << "\n";
    report(out, "count field + Enter", count, countFloor(n));
    out << QString::asprintf("  program after count field          %8.1f MiB (at start %.1f MiB)\n",
                             mib(afterCountKiB), mib(startKiB));
    report(out, scrolledToEnd ? "  scroll to last row (both grids)" : "  scroll: NOT at the last row", scroll);
    report(out, "fill grid", fill, fillFloor(values));
    report(out, "compute (Button1)", compute, computeFloor(texts));
    report(out, "  repaint after compute", repaint);
    report(out, "show histogram window", show, histogramFloor(sortedTexts));
    out << QString::asprintf("peak memory of the program         %8.1f MiB, %.1f bytes per value\n",
                             mib(peakKiB), double(peakKiB) * 1024.0 / n);
    out << "error boxes: " << app.errors << '\n';
    return app.errors == 0 ? 0 : 1;
}
