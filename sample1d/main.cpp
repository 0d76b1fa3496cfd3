/*
 * Builds the QApplication every window needs, then hands over to WinMain.
 */
#include "sample1d/Dromb_9.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return Dromb9::WinMain();
}
