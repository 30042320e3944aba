#pragma once

#include <cstddef>
#include <vector>

namespace BraskClient::Net {

/// Recycles the buffers of received bodies, in sizes that are powers of two. Any thread may use it.
class MemCache {
public:
    /// The size is rounded up to a power of two; 0 stays 0. A reused buffer keeps its old content.
    static std::vector<char> Get(size_t size);
    /// Drops a buffer whose size is no power of two.
    static void Recycle(std::vector<char> buffer);
    /// Frees half of the idle buffers of each size, rounded down.
    static void Reduce();
};

}  // namespace BraskClient::Net
