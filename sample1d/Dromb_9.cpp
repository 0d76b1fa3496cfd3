/*
 * Sets up the application object, names the program and gives it the drawn icon. It then creates
 * the four forms in order and runs the event loop inside runGuarded, whose result it returns.
 */
#include "sample1d/Dromb_9.h"

#include "platform/Application.h"
#include "platform/ProgramIcon.h"
#include "sample1d/Unit1.h"
#include "sample1d/Unit2.h"
#include "sample1d/Unit3.h"
#include "sample1d/Unit4.h"

#include <QGuiApplication>

namespace Dromb9 {

int WinMain()
{
    // The global points at this local object only while it lives, and is reset before returning.
    TApplication application;
    ::Application = &application;
    const int result = runGuarded([] {
        Application->Initialize();
        QGuiApplication::setApplicationName(QStringLiteral("Dromb_9"));
        QGuiApplication::setApplicationVersion(QStringLiteral(DROMB_VERSION));
        QGuiApplication::setWindowIcon(programIcon());
        Application->MainFormOnTaskBar = true;
        Application->Title = QStringLiteral("ДРОМБ 9");
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->CreateForm(Form4);
        Application->Run();
    });
    ::Application = nullptr;
    return result;
}

} // namespace Dromb9
