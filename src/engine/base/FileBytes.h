#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A file's bytes, read whole into memory of their own, for a reader that hands out parts of them in place (the
/// samples of a sound bank): those parts hold the bytes by `std::shared_ptr`. The bytes start where any scalar may,
/// so a part that the file aligns is aligned in memory too. Never changed once read; any thread.
class FileBytes {
public:
    /// Fails as `Files::Read` does. `onProgress`, where given, hears the share of the file read so far, a few times
    /// over a large one and at least once at its end.
    static std::shared_ptr<const FileBytes> Read(std::string_view path,
                                                 const std::function<void(double share)>& onProgress = nullptr);
    /// Null where `Files::TryRead` gives nothing.
    static std::shared_ptr<const FileBytes> TryRead(std::string_view path);
    /// Bytes already in hand, such as a file inside a package.
    static std::shared_ptr<const FileBytes> Of(std::string bytes);

    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view View() const { return {m_data, m_size}; }

private:
    FileBytes() = default;

    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;  ///< Bytes of the mapping made for a large file; 0 where `m_small` holds them.
    std::string m_small;
};

}  // namespace engine
