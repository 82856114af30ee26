#include "engine/backend/pixel_memory.hpp"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void return_large_blocks_when_freed() {
#if defined(__GLIBC__)
    // glibc's first bar; setting it at all keeps it there.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

} // namespace eng
