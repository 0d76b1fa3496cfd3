#pragma once
// The histogram window: the empirical distribution chart, the equal-interval and the
// equal-probability histograms as charts and tables. Each time the window is shown it reads
// the variation series and the distribution function table back from Form1's grids as text
// and rebuilds everything from them; its menu saves each chart as a bitmap.
#include "platform/Chart.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StringGrid.h"

namespace Dromb9 {

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    TMainMenu *MainMenu1;
    QMenu *N1; // "Файл"
    TPageControl *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    TChart *Chart2, *Chart3;
    TStringGrid *StringGrid1;
    TChart *Chart1;
    TLineSeries *Series1;
    TStringGrid *StringGrid2;
    TStaticText *StaticText1, *StaticText2;
    TLineSeries *Series2, *Series3;
    TMenuItem *N2; // "Сохранить график функции распределения" in "Файл"
    TMenuItem *N3; // "Сохранить равноинтервальную гистограмму" in "Файл"
    TMenuItem *N4; // "Сохранить равновероятностную гистограмму" in "Файл"
    TSaveDialog *SaveDialog1;

    void FormShow(TObject *Sender);
    void FormCreate(TObject *Sender);
    void N2Click(TObject *Sender);
    void N3Click(TObject *Sender);
    void N4Click(TObject *Sender);

private:
    void saveChart(TChart *chart, const QString &title, const QString &fileName);
    void showEmptySeries();

    TSaveDialog m_saveDialog;
};

extern TForm2 *Form2;

} // namespace Dromb9
