/*
 * Hands out character buffers of one size and takes them back under a mutex, making a new one when
 * none is kept, so `Get` never waits for a buffer to come back.
 */
#include "update/ranged/ByteArrayPool.h"

#include <algorithm>

#include "engine/base/Error.h"

namespace ZelvaneGT {

ByteArrayPool::ByteArrayPool(int bufferSize, int initialCount, int maxPoolSize)
    : _bufferSize(bufferSize), _maxPoolSize(maxPoolSize) {
    if (bufferSize < 1) {
        throw engine::Error("Buffer size must be greater than 0 (bufferSize)");
    }
    // An initial count of 10 with a maximum of 4 makes 4 buffers; a negative one makes none.
    _pool.assign(std::max(0, std::min(initialCount, maxPoolSize)), Buffer(_bufferSize));
}

ByteArrayPool::Buffer ByteArrayPool::Get() {
    const std::lock_guard lock(m_mutex);
    if (_pool.empty()) {
        return Buffer(_bufferSize);
    }
    Buffer buffer = std::move(_pool.back());
    _pool.pop_back();
    return buffer;
}

void ByteArrayPool::Recycle(Buffer buffer) {
    if (buffer.empty()) {
        throw engine::Error("There is nothing to recycle (buffer)");
    }
    const std::lock_guard lock(m_mutex);
    if (buffer.size() == _bufferSize && std::ssize(_pool) < _maxPoolSize) {
        // `Get` thus hands out zeroed bytes, whether the buffer is new or used.
        std::ranges::fill(buffer, 0);
        _pool.push_back(std::move(buffer));
    }
}

int ByteArrayPool::Count() const {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(_pool.size());
}

}  // namespace ZelvaneGT
