#pragma once
// A fresh Dromb_10 for each test (see ProgramFixture.h). WindowState is what its main window
// shows, for the tests that compare it before and after a command.
#include "ProgramFixture.h"
#include "sample2d/Unit1.h"
#include "sample2d/Unit2.h"
#include "sample2d/Unit3.h"

#include <QLocale>
#include <QPointF>

class D10Fixture : public ProgramFixture<Dromb10::TForm1, Dromb10::TForm2, Dromb10::TForm3> {
public:
    D10Fixture()
        : ProgramFixture(QStringLiteral("ДРОМБ 10"), Dromb10::Form1, Dromb10::Form2, Dromb10::Form3)
    {
    }
};

// What the main window shows that a command can change: the grid whole (see gridState), the six
// results, the count field and the chart's points, exactly (the regression line's, then the
// pairs'). A component added to the window belongs here.
struct WindowState {
    QStringList grid, labels, chart;
    QString count;

    // Without the grid where it holds a text too large to copy lightly.
    static WindowState take(bool withGrid = true)
    {
        const Dromb10::TForm1 *form = Dromb10::Form1;
        WindowState s;
        if (withGrid)
            s.grid = gridState(form->StringGrid1);
        for (const TLabel *label : {form->Label1, form->Label2, form->Label3, form->Label4,
                                    form->Label5, form->Label6})
            s.labels << label->objectName() + QLatin1Char('=') + label->Caption();
        for (const TChartSeries *series : {form->Chart1->Series(0), form->Chart1->Series(1)})
            for (const QPointF &p : series->points())
                s.chart << QStringLiteral("(%1; %2)")
                               .arg(p.x(), 0, 'g', QLocale::FloatingPointShortest)
                               .arg(p.y(), 0, 'g', QLocale::FloatingPointShortest);
        s.count = form->Edit1->Text();
        return s;
    }
};
