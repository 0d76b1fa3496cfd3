// An import of any bytes as Dromb_9's value list: one token to a row.
#include "fuzz/ImportCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkImport(data, size, 1);
    return 0;
}
