#include "engine/base/Heap.h"

#include <malloc.h>

namespace engine {

int64_t HeapInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace engine
