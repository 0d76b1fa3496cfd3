#include "core/HeapTuning.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <sys/mman.h>
#endif

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
#include <malloc.h>

void prepareHeapForLargeSamples()
{
    constexpr std::size_t mib = std::size_t(1) << 20;
    constexpr std::size_t reserve = 512 * mib;
    constexpr std::uintptr_t hugePage = 2 * mib;
    // The reserve comes from the heap (not a separate mapping) and stays there once freed.
    mallopt(M_MMAP_THRESHOLD, int(reserve + 64 * mib));
    mallopt(M_TRIM_THRESHOLD, int(2 * reserve));
    mallopt(M_TOP_PAD, int(64 * mib));
    // Volatile, so the compiler cannot drop the allocation as unused.
    void *volatile block = std::malloc(reserve);
    if (!block)
        return;
    const std::uintptr_t begin = (std::uintptr_t(block) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + reserve) & ~(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
}
#else
void prepareHeapForLargeSamples() {}
#endif
