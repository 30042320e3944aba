#pragma once

#include <mutex>
#include <vector>

namespace ZelvaneGT {

/// Keeps read buffers of one size for the next reader. Any thread may use it.
class ByteArrayPool {
public:
    using Buffer = std::vector<char>;

    ByteArrayPool(int bufferSize, int initialCount, int maxPoolSize);

    Buffer Get();
    /// Throws for an empty buffer. One of another size is dropped, and so is one too many.
    void Recycle(Buffer buffer);
    int Count() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Buffer> _pool;
    size_t _bufferSize;
    int _maxPoolSize;
};

}  // namespace ZelvaneGT
