#pragma once
// Dromb_9's main window. The sample grid on the left takes the sample (typed through the key
// filter); the count field sets how many values it has; "Вычислить параметы" sorts the
// sample into the variation series, writes the four estimates and rebuilds the distribution
// function table; "Дополнительно" opens Form2, which reads those grids back as text when it
// is shown. The grids and labels are the program's only store of data. The "Файл" and
// "Экспорт" menus move the sample, the variation series and the distribution function values
// to and from value list files (a cell text a line, core/SampleFile.h); the "?" menu shows
// the notation and about windows, Form3 and Form4.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StringGrid.h"

namespace Dromb9 {

class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    TMainMenu *MainMenu1;
    TOpenDialog *OpenDialog1;
    TSaveDialog *SaveDialog1;
    TStringGrid *StringGrid1;
    QMenu *N1; // "Файл"
    TStringGrid *StringGrid2;
    TButton *Button1;
    TStringGrid *StringGrid3;
    TStaticText *StaticText1, *StaticText2, *StaticText3;
    TMenuItem *N2; // "Импорт выборки" in "Файл", Ctrl+I
    TMenuItem *N3; // "Экспорт выборки" in "Файл", Ctrl+E
    TStaticText *StaticText4, *StaticText5, *StaticText6, *StaticText7, *StaticText8, *StaticText9,
        *StaticText10;
    TLabel *Label1;
    TStaticText *StaticText11, *StaticText12;
    TLabel *Label2, *Label3, *Label4;
    TStaticText *StaticText13;
    TEdit *Edit1;
    QMenu *N4; // "Экспорт"
    TMenuItem *N5; // "Вариационный ряд" in "Экспорт", Ctrl+W
    TMenuItem *N6; // "Функция распределения" in "Экспорт", Ctrl+F
    TButton *Button2;
    TPanel *Panel1;
    TStaticText *StaticText16, *StaticText17;
    QMenu *N7; // "?"
    TMenuItem *N8; // "Обозначения" in "?", F1
    TMenuItem *N9; // "О программе" in "?", F6

    void StringGrid1KeyPress(TObject *Sender, QChar &Key);
    void FormCreate(TObject *Sender);
    void Button1Click(TObject *Sender);
    void N2Click(TObject *Sender);
    void Edit1KeyPress(TObject *Sender, QChar &Key);
    void N3Click(TObject *Sender);
    void N5Click(TObject *Sender);
    void N6Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void N8Click(TObject *Sender);
    void N9Click(TObject *Sender);

private:
    TOpenDialog m_openDialog;
    TSaveDialog m_saveDialog;
};

extern TForm1 *Form1;

} // namespace Dromb9
