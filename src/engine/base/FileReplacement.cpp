/*
 * Writes to a temporary file in the target's folder and renames it over the target on commit. The
 * destructor deletes the temporary file unless the move went through.
 */
#include "engine/base/FileReplacement.h"

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>

#include "engine/base/Files.h"

namespace engine {
namespace {

std::string FreshNameBeside(std::string_view path) {
    // The process number and the counter keep simultaneous replacements of one path apart.
    static std::atomic<uint64_t> s_count = 0;
    return fmt::format("{}.{}-{}.tmp", path, getpid(), s_count++);
}

}  // namespace

FileReplacement::FileReplacement(std::string_view path)
    : m_path(path), m_aside(FreshNameBeside(path), File::Mode::Write) {}

FileReplacement::~FileReplacement() {
    if (!m_committed) {
        unlink(m_aside.Path().c_str());
    }
}

void FileReplacement::Commit() {
    // The content has to reach the disk before the name points to it.
    m_aside.Flush();
    CommitWithoutFlush();
}

void FileReplacement::CommitWithoutFlush() {
    Files::Move(m_aside.Path(), m_path);
    m_committed = true;
}

}  // namespace engine
