#include "sample2d/Unit1.h"

#include "core/FloatMath.h"
#include "core/NumberText.h"
#include "core/ResultFormat.h"
#include "core/PairSums.h"
#include "core/SampleMath.h"
#include "core/CountFieldKeyFilter.h"
#include "core/FileIO.h"
#include "core/SampleFile.h"
#include "core/SampleGridKeyFilter.h"
#include "sample2d/Unit2.h"
#include "sample2d/Unit3.h"

#include <algorithm>

namespace Dromb10 {

TForm1 *Form1 = nullptr;

void TForm1::StringGrid1KeyPress(TObject *, QChar &Key)
{
    sampleGridKeyFilter(Key);
}

void TForm1::FormCreate(TObject *)
{
    StringGrid1->SetCells(0, 0, QStringLiteral("   i"));
    StringGrid1->SetCells(1, 0, QStringLiteral("        Xi"));
    StringGrid1->SetCells(2, 0, QStringLiteral("        Yi"));
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(0, r, QStringLiteral("  ") + IntToStr(r));
    Label1->SetCaption(QString());
    Label2->SetCaption(QString());
    Label3->SetCaption(QString());
    Label4->SetCaption(QString());
    Label5->SetCaption(QString());
    Label6->SetCaption(QString());
}

// Each label is written as soon as its value is found, so an error leaves the earlier ones
// showing; the chart is touched only once all six are written.
void TForm1::Button1Click(TObject *)
{
    const int n = StringGrid1->RowCount() - 1;
    std::vector<double> x(size_t(std::max(n, 0)));
    std::vector<double> y(x.size());
    for (int row = 1; row <= n; ++row)
        x[size_t(row - 1)] = StrToFloat(StringGrid1->cellView(1, row));
    for (int row = 1; row <= n; ++row)
        y[size_t(row - 1)] = StrToFloat(StringGrid1->cellView(2, row));

    const double mx = ::mean(x);
    Label1->SetCaption(fixedText(mx));
    const double my = ::mean(y);
    Label2->SetCaption(fixedText(my));

    const double Sxy = deviationProductSum(x, mx, y, my);
    const double Kxy = fp::div(Sxy, double(n - 1));
    Label3->SetCaption(fixedText(Kxy));

    const SquaredDeviationSums S = squaredDeviationSums(x, mx, y, my);
    const double r = fp::div(Sxy, fp::sqrt(fp::mul(S.xx, S.yy)));
    Label4->SetCaption(fixedText(r));

    const double Dx = fp::div(S.xx, double(n - 1));
    const double a1 = fp::div(Kxy, Dx);
    Label6->SetCaption(fixedText(a1));
    const double a0 = fp::sub(my, fp::mul(a1, mx));
    Label5->SetCaption(fixedText(a0));

    TChartSeries *line = Chart1->Series(0);
    TChartSeries *points = Chart1->Series(1);
    line->Clear();
    points->Clear();
    const double xmin = smallest(x);
    const double xmax = largest(x);
    line->AddXY(xmin, fp::add(fp::mul(a1, xmin), a0));
    line->AddXY(xmax, fp::add(fp::mul(a1, xmax), a0));
    for (size_t i = 0; i < x.size(); ++i)
        points->AddXY(x[i], y[i]);
}

// The grid and the chart follow the client area; everything else keeps its place.
void TForm1::FormResize(TObject *)
{
    const int W = Form1->ClientWidth();
    const int H = Form1->ClientHeight();
    StringGrid1->resize(StringGrid1->width(), H);
    Chart1->resize(Chart1->width(), H);
    Chart1->resize(W - 345, Chart1->height());
    Panel1->move(Panel1->x(), H - 44);
}

void TForm1::Edit1KeyPress(TObject *, QChar &Key)
{
    if (!countFieldKeyFilter(Key))
        return;
    const int N = StrToInt(Edit1->Text());
    // In 64 bits, so a count of 2147483647 reaches the grid, which refuses it.
    StringGrid1->SetRowCount(qint64(N) + 1);
    StringGrid1->setFocus();
}

// The chart as it shows, drawn afresh at its current size on white.
void TForm1::N4Click(TObject *)
{
    SaveDialog1->Title = QStringLiteral("Сохранение диаграммы");
    SaveDialog1->FileName = QStringLiteral("Диаграмма");
    SaveDialog1->DefaultExt = QStringLiteral("bmp");
    SaveDialog1->Filter = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp");
    if (!SaveDialog1->Execute(this))
        return;
    Chart1->SaveToBitmapFile(SaveDialog1->FileName);
}

// Every data row, filled or empty, as X text, TAB, Y text. The file is written whole and
// only then put in place of an existing one, so a failure leaves that one as it was.
void TForm1::N3Click(TObject *)
{
    SaveDialog1->Title = QStringLiteral("Экспорт выборки");
    SaveDialog1->FileName = QStringLiteral("Двумерная выборка");
    SaveDialog1->DefaultExt = QStringLiteral("txt");
    SaveDialog1->Filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    if (!SaveDialog1->Execute(this))
        return;
    SampleFileWriter file;
    for (int row = 1; row < StringGrid1->RowCount(); ++row)
        file.writeLine(StringGrid1->Cells(1, row), StringGrid1->Cells(2, row));
    replaceFile(SaveDialog1->FileName, file.bytes());
}

// Tokens are taken two to a row whatever the lines; each goes into its cell unchanged, so a
// text that holds no number is reported by the next computation. The file is read and
// measured before the grid changes: one that cannot be read, or that holds more rows than
// the grid can, leaves the sample as it was. A row short of a token gets an empty cell,
// which the computation names, rather than a text the file does not hold.
void TForm1::N2Click(TObject *)
{
    if (!OpenDialog1->Execute(this))
        return;
    TokenStream pairs(readWholeFile(OpenDialog1->FileName));
    StringGrid1->SetRowCount(importRowCount(pairs.count(), 2) + 1);
    const int k = StringGrid1->RowCount() - 1;
    for (int row = 1; row <= k; ++row) {
        StringGrid1->SetCells(0, row, IntText(row));
        StringGrid1->SetCells(1, row, pairs.next());
        StringGrid1->SetCells(2, row, pairs.next());
    }
    Edit1->SetText(IntToStr(k));
}

void TForm1::N6Click(TObject *)
{
    Form2->Show();
}

void TForm1::N7Click(TObject *)
{
    Form3->Show();
}

} // namespace Dromb10
