#pragma once
// A fresh Dromb_9 for each test (see ProgramFixture.h); its file dialogs are cancelled unless
// the test answers them (setFileDialogAnswerer once the fixture is made).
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
