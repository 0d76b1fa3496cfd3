/*
 * Runs the two-dimensional sample program. The TApplication on the stack is reachable through the
 * global Application only while it lives, and the global is cleared before the object goes out of
 * scope. Inside runGuarded, the names and icon are set before the three windows are created and
 * the loop runs.
 */
#include "sample2d/Dromb_10.h"

#include "platform/Application.h"
#include "platform/ProgramIcon.h"
#include "sample2d/Unit1.h"
#include "sample2d/Unit2.h"
#include "sample2d/Unit3.h"

#include <QGuiApplication>

namespace Dromb10 {

int WinMain()
{
    TApplication application;
    ::Application = &application;
    const int result = runGuarded([] {
        Application->Initialize();
        QGuiApplication::setApplicationName(QStringLiteral("Dromb_10"));
        QGuiApplication::setApplicationVersion(QStringLiteral(DROMB_VERSION));
        QGuiApplication::setWindowIcon(programIcon());
        Application->MainFormOnTaskBar = true;
        Application->Title = QStringLiteral("ДРОМБ 10");
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->Run();
    });
    ::Application = nullptr;
    return result;
}

} // namespace Dromb10
