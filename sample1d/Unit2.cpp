#include "sample1d/Unit2.h"

#include "core/FloatMath.h"
#include "core/Histograms.h"
#include "core/NumberText.h"
#include "core/ResultFormat.h"
#include "sample1d/Unit1.h"

#include <algorithm>

namespace Dromb9 {

TForm2 *Form2 = nullptr;

namespace {
const QString headers[] = {QStringLiteral("   i"),       QStringLiteral("      Ai"),
                           QStringLiteral("      Bi"),    QStringLiteral("      hi"),
                           QStringLiteral("      vi"),    QStringLiteral("      f*i")};

QString rowNumber(int r)
{
    return QStringLiteral("  ") + IntToStr(r);
}

// A histogram as bars joined into one line: a stroke left of the first bar that sets the
// vertical scale, a run along 0 to the first bar, each bar's left edge, top and right edge,
// and a short run along 0 behind the last bar. Bounds a, b and densities f of intervals 1 to
// m, indexed from 1.
void drawBars(TChartSeries *series, const std::vector<double> &a, const std::vector<double> &b,
              const std::vector<double> &f, int m)
{
    series->Clear();
    series->AddXY(a[1] - 0.01, 0);
    series->AddXY(a[1] - 0.01, f[1] + 0.01);
    series->AddXY(a[1] - 0.01, 0);
    series->AddXY(a[1], 0);
    for (int r = 1; r <= m; ++r) {
        series->AddXY(a[r], f[r]);
        series->AddXY(b[r], f[r]);
        series->AddXY(b[r], 0);
    }
    series->AddXY(b[m] + 0.01, 0);
}
} // namespace

void TForm2::FormCreate(TObject *)
{
    for (int c = 0; c < 6; ++c)
        StringGrid1->SetCells(c, 0, headers[c]);
    for (int c = 0; c < 6; ++c)
        StringGrid2->SetCells(c, 0, headers[c]);
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        StringGrid1->SetCells(0, r, rowNumber(r));
        StringGrid2->SetCells(0, r, rowNumber(r));
    }
}

void TForm2::FormShow(TObject *)
{
    // The variation series, read back as text: every value before anything here changes.
    // values[i - 1] is the i-th value; the interval arrays below are indexed from 1.
    const int n = Form1->StringGrid2->RowCount() - 1;
    std::vector<double> values(std::max(n, 0));
    for (int i = 1; i <= n; ++i)
        values[i - 1] = StrToFloat(Form1->StringGrid2->cellView(1, i));
    if (n <= 0) {
        showEmptySeries();
        return;
    }
    const double first = values.front(), last = values.back();

    // The empirical distribution function as a staircase; F(i) is read from the table's
    // row i just before the point that needs it.
    const auto F = [](int i) { return StrToFloat(Form1->StringGrid3->cellView(1, i)); };
    {
        std::vector<double> u = distinctValues(values);
        const int d = int(u.size());
        u.insert(u.begin(), 0.0);
        Series1->Clear();
        Series1->AddXY(u[1] - 0.05, F(1));
        Series1->AddXY(u[1], F(1));
        Series1->AddXY(u[1], F(2));
        for (int i = 2; i <= d; ++i) {
            Series1->AddXY(u[i], F(i));
            Series1->AddXY(u[i], F(i + 1));
        }
        Series1->AddXY(u[d] + 0.05, F(d + 1));
    }

    const int m = intervalCount(n);
    std::vector<double> A(m + 1), B(m + 1), f(m + 1);
    StringGrid1->SetRowCount(m + 1);
    StringGrid2->SetRowCount(m + 1);
    // Rows beyond those numbered at creation are numbered the same way.
    for (int r = 11; r <= m; ++r) {
        StringGrid1->SetCells(0, r, rowNumber(r));
        StringGrid2->SetCells(0, r, rowNumber(r));
    }

    // Equal-interval histogram: m intervals of one width from the smallest to the largest value.
    const double h = fp::div(fp::sub(last, first), m);
    for (int r = 1; r <= m; ++r)
        StringGrid1->SetCells(3, r, fixedText(h));
    for (int r = 1; r <= m; ++r) {
        A[r] = fp::add(fp::mul(r - 1, h), first);
        StringGrid1->SetCells(1, r, fixedText(A[r]));
    }
    for (int r = 1; r <= m; ++r) {
        B[r] = r < m ? A[r + 1] : last;
        StringGrid1->SetCells(2, r, fixedText(B[r]));
    }
    // The counts do not depend on the order of the values. The series is sorted unless the
    // grids were changed after the computation; then a sorted copy is counted.
    std::vector<double> ordered;
    if (!std::is_sorted(values.begin(), values.end())) {
        ordered = values;
        std::sort(ordered.begin(), ordered.end());
    }
    const std::vector<double> &counted = ordered.empty() ? values : ordered;
    for (int r = 1; r <= m; ++r) {
        double v = boundedCount(counted, A[r], B[r]);
        if (r == 1 || r == m)
            v += 0.5;
        StringGrid1->SetCells(4, r, FloatToStr(v));
        f[r] = fp::div(v, fp::mul(n, h));
        StringGrid1->SetCells(5, r, fixedText(f[r]));
    }
    drawBars(Series2, A, B, f, m);

    // Equal-probability histogram: inner bounds halfway between neighbouring values, so that
    // each interval holds about n / m values.
    const int c = n / m;
    for (int r = 1; r <= m; ++r)
        StringGrid2->SetCells(4, r, FloatToStr(c));
    A[1] = first;
    for (int r = 2; r <= m; ++r) {
        // Halfway between the q-th and the (q + 1)-th value.
        const int q = equalProbabilityBoundIndex(r, n, m);
        A[r] = fp::mul(fp::add(values[q - 1], values[q]), 0.5);
    }
    for (int r = 1; r <= m; ++r) {
        StringGrid2->SetCells(1, r, fixedText(A[r]));
        B[r] = r < m ? A[r + 1] : last;
        StringGrid2->SetCells(2, r, fixedText(B[r]));
        const double w = fp::sub(B[r], A[r]);
        StringGrid2->SetCells(3, r, fixedText(w));
        f[r] = fp::div(c, fp::mul(n, w));
        StringGrid2->SetCells(5, r, fixedText(f[r]));
    }
    drawBars(Series3, A, B, f, m);
}

// With no values there is nothing to draw: the charts are cleared and the tables show their
// numbered rows with empty data columns, as after start-up.
void TForm2::showEmptySeries()
{
    Series1->Clear();
    Series2->Clear();
    Series3->Clear();
    for (TStringGrid *table : {StringGrid1, StringGrid2}) {
        table->SetRowCount(11);
        for (int r = 1; r < 11; ++r)
            for (int col = 1; col < 6; ++col)
                table->SetCells(col, r, QString());
    }
}

void TForm2::saveChart(TChart *chart, const QString &title, const QString &fileName)
{
    SaveDialog1->Title = title;
    SaveDialog1->FileName = fileName;
    if (!SaveDialog1->Execute(this))
        return;
    chart->SaveToBitmapFile(SaveDialog1->FileName);
}

void TForm2::N2Click(TObject *)
{
    saveChart(Chart1, QStringLiteral("Сохранение функции распределения"),
              QStringLiteral("Функция распределения"));
}

void TForm2::N3Click(TObject *)
{
    saveChart(Chart2, QStringLiteral("Сохранение равноинтервальной гистограммы"),
              QStringLiteral("Равноинтервальная гистограмма"));
}

void TForm2::N4Click(TObject *)
{
    saveChart(Chart3, QStringLiteral("Сохранение равновероятностной гистограммы"),
              QStringLiteral("Равновероятностная гистограмма"));
}

} // namespace Dromb9
