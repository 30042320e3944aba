#pragma once

#include <cstddef>
#include <span>

namespace engine {

/// An array of records in GPU memory: a shader's storage buffer, or the arguments of an indirect draw (five 32-bit
/// numbers: index count, instance count, first index, base vertex, zero). Shared by `std::shared_ptr`; starts zeroed.
class GraphicsBuffer {
public:
    GraphicsBuffer(int count, int stride);
    ~GraphicsBuffer();
    GraphicsBuffer(const GraphicsBuffer&) = delete;
    GraphicsBuffer& operator=(const GraphicsBuffer&) = delete;

    int Count() const { return m_count; }
    int Stride() const { return m_stride; }
    std::size_t ByteSize() const { return static_cast<std::size_t>(m_count) * static_cast<std::size_t>(m_stride); }

    /// Writes a contiguous container, from record `first` on.
    template <class Container>
    void SetData(const Container& values, int first = 0) {
        SetBytes(std::as_bytes(std::span(values)), first);
    }
    /// Fills a contiguous container, from record `first` on. Waits for the GPU.
    template <class Container>
    void GetData(Container& values, int first = 0) const {
        GetBytes(std::as_writable_bytes(std::span(values)), first);
    }
    void SetBytes(std::span<const std::byte> bytes, int first = 0);
    void GetBytes(std::span<std::byte> bytes, int first = 0) const;

    /// Frees the memory now, whoever still holds the buffer. Draws that need it are skipped from then on.
    void Release();
    bool IsValid() const { return m_name != 0; }
    unsigned NativeName() const { return m_name; }

private:
    std::size_t CheckedOffset(int first, std::size_t size) const;

    int m_count;
    int m_stride;
    unsigned m_name = 0;
};

}  // namespace engine
