#pragma once
// Dromb_10's main window. The grid on the left holds the pairs, X in column 1 and Y in
// column 2, typed through the sample grid key filter; the count field sets how many rows it
// has. "Вычислить параметры" reads the grid afresh, writes the means, the correlation moment,
// the correlation coefficient and the regression coefficients into Label1 to Label6 as each
// is found (the arithmetic is in core/PairSums.h), and redraws the chart: the regression line
// in series 0 and the pairs in series 1. The grid, the labels and the chart are the program's
// only store of data. The "Файл" menu moves the pairs to and from pair files (X text, TAB,
// Y text per line, core/SampleFile.h) and saves the chart as a bitmap; the "?" menu shows
// the notation and about windows through Form2 and Form3.
#include "platform/Chart.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StringGrid.h"

namespace Dromb10 {

class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    TStringGrid *StringGrid1;
    TMainMenu *MainMenu1;
    QMenu *N1; // "Файл"
    TMenuItem *N2; // "Импорт выборки" in "Файл", Ctrl+I
    TMenuItem *N3; // "Экспорт выборки" in "Файл", Ctrl+E
    TOpenDialog *OpenDialog1;
    TSaveDialog *SaveDialog1;
    TButton *Button1;
    TStaticText *StaticText1, *StaticText2, *StaticText3, *StaticText4;
    TLabel *Label1, *Label2;
    TStaticText *StaticText5, *StaticText6, *StaticText7, *StaticText8;
    TLabel *Label3, *Label4;
    TStaticText *StaticText9, *StaticText10, *StaticText11, *StaticText12, *StaticText13,
        *StaticText14;
    TLabel *Label5, *Label6;
    TChart *Chart1;
    TStaticText *StaticText15;
    TEdit *Edit1;
    TMenuItem *N4; // "Сохранить диаграмму" in "Файл", Ctrl+D
    TPanel *Panel1;
    TStaticText *StaticText16, *StaticText17;
    QMenu *N5; // "?"
    TMenuItem *N6; // "Обозначения" in "?", F1
    TMenuItem *N7; // "О программе" in "?", F6
    TPointSeries *Series2;
    TLineSeries *Series1;

    void StringGrid1KeyPress(TObject *Sender, QChar &Key);
    void FormCreate(TObject *Sender);
    void Button1Click(TObject *Sender);
    void FormResize(TObject *Sender);
    void Edit1KeyPress(TObject *Sender, QChar &Key);
    void N4Click(TObject *Sender);
    void N3Click(TObject *Sender);
    void N2Click(TObject *Sender);
    void N6Click(TObject *Sender);
    void N7Click(TObject *Sender);

private:
    TOpenDialog m_openDialog;
    TSaveDialog m_saveDialog;
};

extern TForm1 *Form1;

} // namespace Dromb10
