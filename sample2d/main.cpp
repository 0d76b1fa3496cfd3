#include "Dromb_10.h"
#include "HeapTuning.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareHeapForLargeSamples();
    QApplication app(argc, argv);
    return Dromb10::WinMain();
}
