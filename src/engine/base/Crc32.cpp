#include "engine/base/Crc32.h"

#include <zlib.h>

namespace engine {

uint32_t Crc32(std::string_view bytes, uint32_t earlier) {
    // A null pointer would make the library start afresh.
    return bytes.empty() ? earlier : crc32_z(earlier, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

}  // namespace engine
