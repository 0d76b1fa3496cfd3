#pragma once
// A fresh Dromb_9 for each test (see ProgramFixture.h); its file dialogs are cancelled unless
// the test answers them (setFileDialogAnswerer once the fixture is made). WindowState is what
// its main window shows, for the tests that compare it before and after a command.
#include "ProgramFixture.h"
#include "platform/Dialogs.h"
#include "sample1d/Unit1.h"
#include "sample1d/Unit2.h"
#include "sample1d/Unit3.h"
#include "sample1d/Unit4.h"

class D9Fixture
    : public ProgramFixture<Dromb9::TForm1, Dromb9::TForm2, Dromb9::TForm3, Dromb9::TForm4> {
public:
    D9Fixture()
        : ProgramFixture(QStringLiteral("ДРОМБ 9"), Dromb9::Form1, Dromb9::Form2, Dromb9::Form3,
                         Dromb9::Form4)
    {
        setFileDialogAnswerer([](const FileDialogRequest &) { return std::optional<QString>(); });
    }
    ~D9Fixture() { setFileDialogAnswerer({}); }

    // Puts a sample into the grid (the count set first), texts as given.
    void setSample(const QStringList &values)
    {
        enterCount(QString::number(values.size()));
        for (int r = 0; r < values.size(); ++r)
            Dromb9::Form1->StringGrid1->SetCells(1, r + 1, values[r]);
    }
};

// What the main window shows that a command can change: the three grids whole (see gridState),
// the estimates, the count field and whether "Дополнительно" can be clicked. A component added
// to the window belongs here.
struct WindowState {
    QStringList sample, series, table, labels;
    QString count;
    bool more = false;

    // Without the sample grid where it holds a text too large to copy lightly.
    static WindowState take(bool withSample = true)
    {
        const Dromb9::TForm1 *form = Dromb9::Form1;
        WindowState s;
        if (withSample)
            s.sample = gridState(form->StringGrid1);
        s.series = gridState(form->StringGrid2);
        s.table = gridState(form->StringGrid3);
        for (const TLabel *label : {form->Label1, form->Label2, form->Label3, form->Label4})
            s.labels << label->objectName() + QLatin1Char('=') + label->Caption();
        s.count = form->Edit1->Text();
        s.more = form->Button2->Enabled();
        return s;
    }
};
