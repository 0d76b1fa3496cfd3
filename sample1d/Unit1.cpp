#include "sample1d/Unit1.h"

#include "core/CountFieldKeyFilter.h"
#include "core/FileIO.h"
#include "core/FloatMath.h"
#include "core/NumberText.h"
#include "core/ResultFormat.h"
#include "core/SampleFile.h"
#include "core/SampleGridKeyFilter.h"
#include "core/SampleMath.h"
#include "sample1d/Unit2.h"
#include "sample1d/Unit3.h"
#include "sample1d/Unit4.h"

#include <algorithm>

namespace Dromb9 {

TForm1 *Form1 = nullptr;

void TForm1::StringGrid1KeyPress(TObject *, QChar &Key)
{
    sampleGridKeyFilter(Key);
}

void TForm1::FormCreate(TObject *)
{
    StringGrid1->SetCells(0, 0, QStringLiteral("   i"));
    StringGrid1->SetCells(1, 0, QStringLiteral("        Xi"));
    StringGrid2->SetCells(0, 0, QStringLiteral("   i"));
    StringGrid2->SetCells(1, 0, QStringLiteral("        Xi"));
    StringGrid3->SetCells(0, 0, QStringLiteral("     X"));
    StringGrid3->SetCells(1, 0, QStringLiteral("       F(X)"));
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        StringGrid1->SetCells(0, r, QStringLiteral("  ") + IntToStr(r));
        StringGrid2->SetCells(0, r, QStringLiteral("  ") + IntToStr(r));
    }
    Label1->SetCaption(QString());
    Label2->SetCaption(QString());
    Label3->SetCaption(QString());
    Label4->SetCaption(QString());
}

void TForm1::Button1Click(TObject *)
{
    const int n = StringGrid1->RowCount() - 1;
    std::vector<double> x(size_t(std::max(n, 0)));
    for (int row = 1; row <= n; ++row)
        x[size_t(row - 1)] = StrToFloat(StringGrid1->cellView(1, row));
    std::sort(x.begin(), x.end());

    // Equal values have equal texts: a repeated value shares the text of the one before.
    QString text;
    for (int k = 1; k <= n; ++k) {
        if (k == 1 || x[size_t(k - 1)] != x[size_t(k - 2)])
            text = FloatToStr(x[size_t(k - 1)]);
        StringGrid2->SetCells(1, k, text);
    }

    const double m = mean(x);
    Label1->SetCaption(fixedText(m));
    const double q = squaredDeviationSum(x, m);
    const double unbiased = fp::div(q, double(n - 1));
    Label2->SetCaption(fixedText(unbiased));
    Label4->SetCaption(fixedText(fp::sqrt(unbiased)));
    Label3->SetCaption(fixedText(fp::div(q, double(n))));

    // One row per distinct value; the values below x(j) are the j - 1 before its first
    // occurrence in the sorted sample. Row j of the variation series holds the text of x(j)
    // already.
    int r = 1;
    for (int j = 1; j <= n; ++j) {
        if (j > 1 && x[size_t(j - 1)] == x[size_t(j - 2)])
            continue;
        StringGrid3->SetCells(0, r, QStringLiteral("<").append(StringGrid2->cellView(1, j)));
        StringGrid3->SetCells(1, r, fixedText(double(j - 1) / double(n)));
        ++r;
    }
    StringGrid3->SetCells(0, r, QStringLiteral(">") + FloatToStr(x[size_t(n - 1)]));
    StringGrid3->SetCells(1, r, fixedText(1));
    StringGrid3->SetRowCount(r + 1);

    Button2->SetEnabled(true);
}

void TForm1::Edit1KeyPress(TObject *, QChar &Key)
{
    if (!countFieldKeyFilter(Key))
        return;
    const int N = StrToInt(Edit1->Text());
    StringGrid1->SetRowCount(qint64(N) + 1);
    StringGrid2->SetRowCount(qint64(N) + 1);
    for (int r = 1; r < StringGrid2->RowCount(); ++r) {
        const IntText number(r);
        StringGrid1->SetCells(0, r, number);
        StringGrid2->SetCells(0, r, number);
    }
    StringGrid1->setFocus();
}

void TForm1::N2Click(TObject *)
{
    if (!OpenDialog1->Execute(this))
        return;
    // The whole file is read, and the grid asked for all its rows, before anything changes:
    // a file that cannot be read, or holds more values than a grid can, leaves the sample as
    // it was. A file without any value still gives one (empty) row.
    TokenStream values(readWholeFile(OpenDialog1->FileName));
    StringGrid1->SetRowCount(importRowCount(values.count(), 1) + 1);
    const int k = StringGrid1->RowCount() - 1;
    for (int r = 1; r <= k; ++r) {
        StringGrid1->SetCells(0, r, IntText(r));
        StringGrid1->SetCells(1, r, values.next());
    }
    Edit1->SetText(IntToStr(k));
    StringGrid2->SetRowCount(StringGrid1->RowCount());
    for (int r = 1; r <= k; ++r)
        StringGrid2->SetCells(0, r, IntText(r));
}

namespace {

// The three exports' steps: the dialog with the command's title and proposed name, then the
// texts of column 1 of the grid's data rows, a line each. The file is replaced only once all
// of it is written.
void exportColumn1(TSaveDialog *dialog, QWidget *owner, const TStringGrid *grid,
                   const QString &title, const QString &fileName)
{
    dialog->Title = title;
    dialog->FileName = fileName;
    if (!dialog->Execute(owner))
        return;
    SampleFileWriter file;
    for (int r = 1; r < grid->RowCount(); ++r)
        file.writeLine(grid->Cells(1, r));
    replaceFile(dialog->FileName, file.bytes());
}

} // namespace

void TForm1::N3Click(TObject *)
{
    exportColumn1(SaveDialog1, this, StringGrid1, QStringLiteral("Экспорт выборки"),
                  QStringLiteral("Одномерная выборка"));
}

void TForm1::N5Click(TObject *)
{
    exportColumn1(SaveDialog1, this, StringGrid2, QStringLiteral("Экспорт вариационного ряда"),
                  QStringLiteral("Вариационный ряд"));
}

void TForm1::N6Click(TObject *)
{
    exportColumn1(SaveDialog1, this, StringGrid3,
                  QStringLiteral("Экспорт значений функции распределения"),
                  QStringLiteral("Функция распределения"));
}

void TForm1::Button2Click(TObject *)
{
    Form2->Show();
}

void TForm1::N8Click(TObject *)
{
    Form3->Show();
}

void TForm1::N9Click(TObject *)
{
    Form4->Show();
}

} // namespace Dromb9
