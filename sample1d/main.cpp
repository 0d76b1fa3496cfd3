#include "sample1d/Dromb_9.h"
#include "core/HeapTuning.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareHeapForLargeSamples();
    QApplication app(argc, argv);
    return Dromb9::WinMain();
}
