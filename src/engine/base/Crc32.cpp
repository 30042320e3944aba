#include "engine/base/Crc32.h"

#include <libdeflate.h>

namespace engine {

// libdeflate's uses the processor's carry-less multiplication, and is several times as fast as zlib's: over the bundles
// that a start opens, zlib's took a millisecond.
uint32_t Crc32(std::string_view bytes, uint32_t earlier) {
    // A null pointer would make the library start afresh.
    return bytes.empty() ? earlier : libdeflate_crc32(earlier, bytes.data(), bytes.size());
}

}  // namespace engine
