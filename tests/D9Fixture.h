#pragma once
// A fresh Dromb_9 for each test: its four windows created as the entry routine creates them,
// error boxes recorded, the main window shown and active.
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <memory>

class D9Fixture {
public:
    D9Fixture() : app(std::make_unique<TestApplication>(QStringLiteral("ДРОМБ 9")))
    {
        using namespace Dromb9;
        app->app().CreateForm(Form1);
        app->app().CreateForm(Form2);
        app->app().CreateForm(Form3);
        app->app().CreateForm(Form4);
        Form1->Show();
        QApplication::setActiveWindow(Form1);
    }
    bool active() const { return QTest::qWaitForWindowActive(Dromb9::Form1); }
    std::vector<ErrorBox> &boxes() { return app->boxes; }

    // Types a count into the count field and presses Enter.
    void enterCount(const QString &count)
    {
        Dromb9::Form1->Edit1->clear();
        typeText(Dromb9::Form1->Edit1, count + QLatin1Char('\r'));
    }
    // Puts a sample into the grid (the count set first), texts as given.
    void setSample(const QStringList &values)
    {
        enterCount(QString::number(values.size()));
        for (int r = 0; r < values.size(); ++r)
            Dromb9::Form1->StringGrid1->SetCells(1, r + 1, values[r]);
    }

private:
    std::unique_ptr<TestApplication> app;
};
