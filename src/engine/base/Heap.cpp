#include "engine/base/Heap.h"

#include <malloc.h>

namespace engine {

// Only the bytes handed out are counted, which giving free memory back to the system would not change.
int64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace engine
