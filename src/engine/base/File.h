#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// An open file without a buffer, for what is read or written piece by piece. Failures throw.
class File {
public:
    /// All but `Read` create the file, and the folders on the way. `Write` empties it; `Update` keeps its content.
    enum class Mode { Read, Write, Append, Update };

    /// The size and the time of the last change of what is open: a write moves the time, within the file system's
    /// granularity of it, and most writes the size.
    struct Stamp {
        int64_t size = 0;
        int64_t changedNanoseconds = 0;

        bool operator==(const Stamp&) const = default;
    };

    File(std::string_view path, Mode mode);
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    const std::string& Path() const { return m_path; }
    int64_t Size() const;
    Stamp GetStamp() const;
    void Resize(int64_t size);
    void Seek(int64_t offset);

    /// Returns the number of bytes read, which falls short of the buffer only at the end of the file.
    size_t Read(std::span<char> buffer);
    /// Reads exactly this range and leaves the position alone, so several threads may call it at once.
    std::string ReadAt(int64_t offset, size_t count) const;
    /// The same, into memory of the caller's: fills all of `buffer`.
    void ReadAt(int64_t offset, std::span<char> buffer) const;

    void Write(std::string_view bytes);
    /// Returns once the disk has what was written.
    void Flush();

private:
    [[noreturn]] void Fail(std::string_view action) const;
    void CheckRange(int64_t offset, size_t count) const;
    /// `ReadAt` once the range is checked.
    void ReadInRange(int64_t offset, std::span<char> buffer) const;

    std::string m_path;
    int m_descriptor = -1;
};

}  // namespace engine
