#pragma once
// A fresh Dromb_10 for each test (see ProgramFixture.h).
#include "ProgramFixture.h"
#include "sample2d/Unit1.h"
#include "sample2d/Unit2.h"
#include "sample2d/Unit3.h"

class D10Fixture : public ProgramFixture<Dromb10::TForm1, Dromb10::TForm2, Dromb10::TForm3> {
public:
    D10Fixture()
        : ProgramFixture(QStringLiteral("ДРОМБ 10"), Dromb10::Form1, Dromb10::Form2, Dromb10::Form3)
    {
    }
};
