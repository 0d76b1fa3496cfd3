// Times Dromb_9 on a large sample through its real windows (offscreen): filling the grid,
// "Вычислить параметы", and showing the histogram window. Prints values per second.
// Usage: bench_d9_large_sample [values]   (default 1000000)
#include "platform/Application.h"
#include "core/HeapTuning.h"
#include "core/NumberText.h"
#include "sample1d/Unit1.h"
#include "sample1d/Unit2.h"
#include "sample1d/Unit3.h"
#include "sample1d/Unit4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <random>

using namespace Dromb9;

int main(int argc, char *argv[])
{
    prepareHeapForLargeSamples();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    SetDecimalSeparator(QLatin1Char(','));
    TApplication app;
    ::Application = &app;
    app.Title = QStringLiteral("ДРОМБ 9");
    int errors = 0;
    SetErrorSink([&](const QString &, const QString &text) {
        ++errors;
        QTextStream(stderr) << "error box: " << text << '\n';
    });
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    app.CreateForm(Form4);
    Form1->Show();

    std::mt19937_64 random(12345);
    std::normal_distribution<double> normal(50, 12);
    QTextStream out(stdout);
    QElapsedTimer timer;

    timer.start();
    Form1->StringGrid1->SetRowCount(n + 1);
    Form1->StringGrid2->SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r)
        Form1->StringGrid1->SetCells(1, r, FloatToStrF(normal(random), ffFixed, 8, 4));
    QCoreApplication::processEvents();
    const qint64 fill = timer.restart();

    Form1->Button1->click();
    const qint64 compute = timer.restart();
    QCoreApplication::processEvents();
    const qint64 repaint = timer.restart();

    Form1->Button2->click();
    QCoreApplication::processEvents();
    const qint64 show = timer.restart();

    out << n << " values (distinct: " << Form1->StringGrid3->RowCount() - 2 << ")\n";
    out << "fill grid:            " << fill << " ms\n";
    out << "compute (Button1):    " << compute << " ms, " << qint64(n) * 1000 / qMax<qint64>(compute, 1)
        << " values/s\n";
    out << "repaint after compute: " << repaint << " ms\n";
    out << "show histogram window: " << show << " ms, " << qint64(n) * 1000 / qMax<qint64>(show, 1)
        << " values/s\n";
    // Peak resident memory of the whole program, per value of the sample.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) {
                const qint64 kib = line.mid(6).trimmed().split(' ').value(0).toLongLong();
                out << "peak memory:          " << kib / 1024 << " MiB, " << kib * 1024 / n
                    << " bytes per value\n";
            }
    }
    out << "error boxes: " << errors << '\n';
    ::Application = nullptr;
    return errors == 0 ? 0 : 1;
}
