/*
 * Owns one GL buffer and copies bytes to and from it. `CheckedOffset` guards both directions,
 * turning a record index into a byte offset and refusing released buffers and ranges that do not
 * fit. `Release` and the destructor give up the same name, and a name of zero marks the buffer as
 * released.
 */
#include "engine/graphics/GraphicsBuffer.h"

#include "engine/base/Error.h"
#include "engine/graphics/internal/Gl.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr size_t kLargestBuffer = size_t{1} << 27;
/// A binding point that drawing does not use.
constexpr GLenum kEditingTarget = GL_COPY_WRITE_BUFFER;

}  // namespace

GraphicsBuffer::GraphicsBuffer(int count, int stride) : m_count(count), m_stride(stride) {
    // The sign tests come first, so `ByteSize` never multiplies a negative number here. Throwing
    // before `Create` leaves no GL object behind.
    if (count < 1 || stride < 1 || stride % sizeof(float) != 0 || ByteSize() > kLargestBuffer) {
        throw Error(
            "A buffer cannot have {} records of {} bytes. Both must be positive, the stride a multiple of 4, "
            "and the whole at most {} bytes.",
            count, stride, kLargestBuffer);
    }
    m_name = gl::Create(gl::Kind::Buffer);
    glBindBuffer(kEditingTarget, m_name);
    // Zeros are uploaded because GL leaves the content undefined when given no data.
    glBufferData(kEditingTarget, static_cast<GLsizeiptr>(ByteSize()), std::vector<std::byte>(ByteSize()).data(),
                 GL_DYNAMIC_DRAW);
}

GraphicsBuffer::~GraphicsBuffer() {
    Release();
}

void GraphicsBuffer::SetBytes(std::span<const std::byte> bytes, int first) {
    const size_t offset = CheckedOffset(first, bytes.size());
    glBindBuffer(kEditingTarget, m_name);
    glBufferSubData(kEditingTarget, static_cast<GLintptr>(offset), std::ssize(bytes), bytes.data());
}

void GraphicsBuffer::GetBytes(std::span<std::byte> bytes, int first) const {
    const size_t offset = CheckedOffset(first, bytes.size());
    // GL reports an error for mapping a range of zero length.
    if (bytes.empty()) {
        return;
    }
    glBindBuffer(kEditingTarget, m_name);
    const void* mapped =
        glMapBufferRange(kEditingTarget, static_cast<GLintptr>(offset), std::ssize(bytes), GL_MAP_READ_BIT);
    if (!mapped) {
        throw Error("The driver could not read {} bytes back from a buffer.", bytes.size());
    }
    std::memcpy(bytes.data(), mapped, bytes.size());
    glUnmapBuffer(kEditingTarget);
}

void GraphicsBuffer::Release() {
    // The name is zeroed in the same step, so later reads and writes throw.
    gl::Delete(gl::Kind::Buffer, std::exchange(m_name, 0));
}

size_t GraphicsBuffer::CheckedOffset(int first, size_t size) const {
    if (!IsValid()) {
        throw Error("The buffer has been released.");
    }
    // With 4 records of 16 bytes, record 2 starts at byte 32, and up to 32 bytes fit from there.
    const size_t offset = static_cast<size_t>(first) * m_stride;
    if (first < 0 || offset + size > ByteSize()) {
        throw Error("{} bytes from record {} on do not fit a buffer of {} records of {} bytes.", size, first, m_count,
                    m_stride);
    }
    return offset;
}

}  // namespace engine
