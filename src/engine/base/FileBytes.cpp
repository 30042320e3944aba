#include "engine/base/FileBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <span>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Files.h"

namespace engine {
namespace {

/// Below this a plain string serves as well.
constexpr int64_t kLeastMapped = int64_t{256} << 10;
/// From this size on the memory is asked for in large pages where the system has them: a few of those are made in a
/// fraction of the time that hundreds of small ones take. A smaller file could not fill one.
constexpr int64_t kLeastInLargePages = int64_t{2} << 20;
/// How much is read between reports of progress.
constexpr size_t kProgressStep = size_t{1} << 20;

size_t PageRounded(size_t size) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

}  // namespace

std::shared_ptr<const FileBytes> FileBytes::Read(std::string_view path,
                                                 const std::function<void(double share)>& onProgress) {
    const auto readWhole = [&] {
        auto bytes = Of(Files::Read(path));
        if (onProgress) {
            onProgress(1);
        }
        return bytes;
    };
    if (Files::IsFolder(path)) {
        return readWhole();  // which says why it cannot
    }
    File file(path, File::Mode::Read);
    const int64_t size = file.Size();
    if (size < kLeastMapped) {
        return readWhole();
    }
    // Memory for the whole file at once: its pages are made in one go, which costs a fraction of touching fresh
    // pages one by one. The spare byte shows that the end was reached.
    const size_t mapped = PageRounded(static_cast<size_t>(size) + 1);
    const bool inLargePages = size >= kLeastInLargePages;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | (inLargePages ? 0 : MAP_POPULATE), -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // Both are only advice: without large pages the pages are small, and on an older kernel the read makes them.
    if (inLargePages) {
        madvise(memory, mapped, MADV_HUGEPAGE);
        madvise(memory, mapped, MADV_POPULATE_WRITE);
    }
    std::shared_ptr<FileBytes> bytes(new FileBytes());
    bytes->m_data = static_cast<const char*>(memory);
    bytes->m_mapped = mapped;
    const std::span<char> buffer(static_cast<char*>(memory), static_cast<size_t>(size) + 1);
    const size_t step = onProgress ? kProgressStep : buffer.size();
    size_t filled = 0;
    while (filled < buffer.size()) {
        const size_t got = file.Read(buffer.subspan(filled, std::min(step, buffer.size() - filled)));
        if (got == 0) {
            break;
        }
        filled += got;
        if (onProgress && filled < buffer.size()) {
            onProgress(static_cast<double>(std::min(filled, static_cast<size_t>(size))) / static_cast<double>(size));
        }
    }
    if (filled == buffer.size()) {
        return readWhole();  // it grew while read
    }
    bytes->m_size = filled;
    return bytes;
}

std::shared_ptr<const FileBytes> FileBytes::TryRead(std::string_view path) {
    try {
        return Files::IsFile(path) ? Read(path) : nullptr;
    } catch (const Error&) {
        return nullptr;
    }
}

std::shared_ptr<const FileBytes> FileBytes::Of(std::string bytes) {
    std::shared_ptr<FileBytes> held(new FileBytes());
    held->m_small = std::move(bytes);
    held->m_data = held->m_small.data();
    held->m_size = held->m_small.size();
    return held;
}

FileBytes::~FileBytes() {
    if (m_mapped > 0) {
        munmap(const_cast<char*>(m_data), m_mapped);
    }
}

}  // namespace engine
