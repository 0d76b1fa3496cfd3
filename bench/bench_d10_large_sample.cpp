// Times Dromb_10 on many pairs through its real windows (offscreen), each step beside a plain
// C++ floor doing its bare work in the same run: the count field, filling the grid,
// "Вычислить параметры" (estimates and the chart's series), the chart's first repaint, and the
// peak memory of the whole program per pair.
// Usage: bench_d10_large_sample [pairs]      (default 1000000 pairs)
#include "BenchSupport.h"
#include "core/NumberText.h"
#include "platform/Application.h"
#include "sample2d/Unit1.h"
#include "sample2d/Unit2.h"
#include "sample2d/Unit3.h"

#include <QApplication>
#include <cmath>
#include <random>

using namespace Dromb10;

namespace {

volatile double sink; // keeps the floors' results alive

// The computation's bare work: parse both columns, the means, the sums of the regression and
// the points ordered by X for the chart.
Span computeFloor(const std::vector<std::string> &xs, const std::vector<std::string> &ys)
{
    return timed([&] {
        const size_t n = xs.size();
        std::vector<double> x(n), y(n);
        for (size_t i = 0; i < n; ++i)
            x[i] = parseNumber(xs[i]);
        for (size_t i = 0; i < n; ++i)
            y[i] = parseNumber(ys[i]);
        double sx = 0, sy = 0;
        for (size_t i = 0; i < n; ++i) {
            sx += x[i];
            sy += y[i];
        }
        const double mx = sx / double(n), my = sy / double(n);
        double sxy = 0, sxx = 0, syy = 0;
        for (size_t i = 0; i < n; ++i) {
            sxy += (x[i] - mx) * (y[i] - my);
            sxx += (x[i] - mx) * (x[i] - mx);
            syy += (y[i] - my) * (y[i] - my);
        }
        std::vector<std::pair<double, double>> points(n);
        for (size_t i = 0; i < n; ++i)
            points[i] = {x[i], y[i]};
        std::stable_sort(points.begin(), points.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        sink = sxy / std::sqrt(sxx * syy) + points[n / 2].second;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const int n = args.isEmpty() ? 1000000 : args.first().toInt();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    setDecimalSeparator(QLatin1Char(','));
    BenchApplication app(QStringLiteral("ДРОМБ 10"));
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    Form1->Show();
    QCoreApplication::processEvents();
    QTextStream out(stdout);

    std::mt19937_64 random(54321);
    std::normal_distribution<double> normal(0, 1);
    std::vector<double> x(static_cast<size_t>(n)), y(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = std::round((50 + 12 * normal(random)) * 1e4) / 1e4;
        y[i] = std::round((3 + 0.5 * x[i] + 4 * normal(random)) * 1e4) / 1e4;
    }

    out << n << " pairs\n";
    const Span count = timed([&] {
        Form1->Edit1->setText(QString());
        typeInto(Form1->Edit1, QString::number(n) + QLatin1Char('\r'));
        QCoreApplication::processEvents();
    });
    const Span fill = timed([&] {
        for (int r = 1; r <= n; ++r) {
            Form1->StringGrid1->SetCells(1, r, FloatToStrF(x[size_t(r - 1)], ffFixed, 8, 4));
            Form1->StringGrid1->SetCells(2, r, FloatToStrF(y[size_t(r - 1)], ffFixed, 8, 4));
        }
        QCoreApplication::processEvents();
    });
    const Span compute = timed([&] {
        Form1->Button1->click();
        // The series are read once, as the chart's drawing or a test would.
        sink = Form1->Chart1->Series(1)->XValue(0);
    });
    const Span repaint = timed([] { QCoreApplication::processEvents(); });
    const qint64 peakKiB = statusKiB("VmHWM");

    // The floor runs last, so its memory is not in the program's peak.
    std::vector<std::string> xs(x.size()), ys(y.size());
    char buffer[32];
    for (size_t i = 0; i < x.size(); ++i) {
        xs[i].assign(buffer, std::to_chars(buffer, buffer + 32, x[i], std::chars_format::fixed, 4).ptr);
        ys[i].assign(buffer, std::to_chars(buffer, buffer + 32, y[i], std::chars_format::fixed, 4).ptr);
    }
    report(out, "count field + Enter", count);
    report(out, "fill grid", fill);
    report(out, "compute (Button1)", compute, computeFloor(xs, ys));
    report(out, "  repaint after compute", repaint);
    out << QString::asprintf("peak memory of the program         %8.1f MiB, %.1f bytes per pair\n",
                             mib(peakKiB), double(peakKiB) * 1024.0 / n);
    out << "chart points: " << Form1->Chart1->Series(1)->Count() << ", error boxes: " << app.errors << '\n';
    return app.errors == 0 ? 0 : 1;
}
