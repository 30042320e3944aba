/*
 * Owns a POSIX descriptor and reports failures as `Error`, mostly through `Fail`. The constructor
 * opens and the destructor closes, and -1 marks an object that holds nothing. `Read` and `Write`
 * work at the descriptor's own position, which `Seek` sets, whereas both forms of `ReadAt` check
 * the range and then pass an offset with each call. The system may move fewer bytes than asked, so
 * reading and writing run in loops.
 */
#include "engine/base/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Files.h"

namespace engine {
namespace {

int OpenFlags(File::Mode mode) {
    switch (mode) {
        case File::Mode::Read:
            return O_RDONLY;
        case File::Mode::Write:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case File::Mode::Append:
            // With `O_APPEND` each write goes to the end of the file, wherever `Seek` has put the
            // position.
            return O_WRONLY | O_CREAT | O_APPEND;
        case File::Mode::Update:
            return O_RDWR | O_CREAT;
    }
}

}  // namespace

File::File(std::string_view path, Mode mode) : m_path(path) {
    // The system's call stops at the first NUL, so it would open a file with a shorter name than
    // the one given.
    if (path.find('\0') != std::string_view::npos) {
        throw Error("Cannot open a file whose path holds a NUL character.");
    }
    if (mode != Mode::Read) {
        Files::MakeFolders(Files::FolderOf(path));
    }
    constexpr mode_t kReadAndWrite = 0666;
    // `O_CLOEXEC` keeps the descriptor from passing to programs that this one starts. The umask
    // takes its share from the permissions.
    m_descriptor = open(m_path.c_str(), OpenFlags(mode) | O_CLOEXEC, kReadAndWrite);
    if (m_descriptor < 0) {
        Fail("open");
    }
}

File::~File() {
    if (m_descriptor >= 0) {
        close(m_descriptor);
    }
}

File::File(File&& other) noexcept
    : m_path(std::move(other.m_path)), m_descriptor(std::exchange(other.m_descriptor, -1)) {}

File& File::operator=(File&& other) noexcept {
    // The file held so far passes to `other` and stays open until that object is destroyed or
    // assigned again.
    std::swap(m_path, other.m_path);
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

int64_t File::Size() const {
    struct stat status{};
    if (fstat(m_descriptor, &status) != 0) {
        Fail("measure");
    }
    return status.st_size;
}

File::Stamp File::GetStamp() const {
    struct stat status{};
    // Asks about the descriptor and not the path, so a file moved over this path later does not
    // show up here.
    if (fstat(m_descriptor, &status) != 0) {
        Fail("measure");
    }
    constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
    return {.size = status.st_size,
            .changedNanoseconds =
                static_cast<int64_t>(status.st_mtim.tv_sec) * kNanosecondsPerSecond + status.st_mtim.tv_nsec};
}

void File::Resize(int64_t size) {
    if (ftruncate(m_descriptor, size) != 0) {
        Fail("resize");
    }
}

void File::Seek(int64_t offset) {
    if (lseek(m_descriptor, offset, SEEK_SET) < 0) {
        Fail("seek in");
    }
}

size_t File::Read(std::span<char> buffer) {
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_descriptor, &buffer[done], buffer.size() - done));
        if (count < 0) {
            Fail("read");
        }
        // Zero means the end of the file. A short count does not, so the loop asks again after
        // one.
        if (count == 0) {
            break;
        }
        done += count;
    }
    return done;
}

std::string File::ReadAt(int64_t offset, size_t count) const {
    // Done before the string is made, so that an absurd count throws this `Error` and does not
    // first ask for the memory.
    CheckRange(offset, count);
    std::string bytes(count, '\0');
    ReadInRange(offset, bytes);
    return bytes;
}

void File::CheckRange(int64_t offset, size_t count) const {
    const int64_t size = Size();
    // The order matters: once `offset` is known to lie within the file, `size - offset` cannot be
    // negative, and no sum can overflow. In a file of 100 bytes, offset 90 allows 10 bytes but not
    // 11.
    if (offset < 0 || offset > size || std::cmp_greater(count, size - offset)) {
        throw Error("The file {} has no {} bytes at offset {}.", m_path, count, offset);
    }
}

void File::ReadAt(int64_t offset, std::span<char> buffer) const {
    CheckRange(offset, buffer.size());
    ReadInRange(offset, buffer);
}

void File::ReadInRange(int64_t offset, std::span<char> buffer) const {
    const size_t count = buffer.size();
    for (size_t done = 0; done < count;) {
        const ssize_t part = TEMP_FAILURE_RETRY(pread(m_descriptor, buffer.data() + done, count - done, offset + done));
        if (part < 0) {
            Fail("read");
        }
        // The range was checked, so the file has become shorter since then. Without this the loop
        // would never end.
        if (part == 0) {
            throw Error("The file {} has no {} bytes at offset {}.", m_path, count, offset);
        }
        done += part;
    }
}

void File::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
        if (count < 0) {
            Fail("write");
        }
        bytes.remove_prefix(count);
    }
}

void File::Flush() {
    if (fdatasync(m_descriptor) != 0) {
        Fail("flush");
    }
}

void File::Fail(std::string_view action) const {
    // Taken first, because building the message may change `errno`.
    const int reason = errno;
    throw Error("Cannot {} the file {}: {}.", action, m_path, std::generic_category().message(reason));
}

}  // namespace engine
