/*
 * Creates the Qt application and returns whatever WinMain returns.
 */
#include "sample2d/Dromb_10.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return Dromb10::WinMain();
}
