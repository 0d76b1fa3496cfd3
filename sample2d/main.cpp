#include "sample2d/Dromb_10.h"
#include "core/HeapTuning.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareHeapForLargeSamples();
    QApplication app(argc, argv);
    return Dromb10::WinMain();
}
