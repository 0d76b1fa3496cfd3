// An import of any bytes as Dromb_10's pair file: X and Y tokens to a row, an odd last token leaving Y empty.
#include "fuzz/ImportCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkImport(data, size, 2);
    return 0;
}
