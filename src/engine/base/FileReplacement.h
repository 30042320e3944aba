#pragma once

#include "engine/base/File.h"

namespace engine {

/// New content for a file, written aside piece by piece. Until `Commit` the old file stays as it was, and without it
/// nothing is left behind.
class FileReplacement {
public:
    explicit FileReplacement(std::string_view path);
    ~FileReplacement();

    void Write(std::string_view bytes) { m_aside.Write(bytes); }
    /// Waits for the disk, so that a power cut too leaves either the old content or the new.
    void Commit();
    /// For many files that can be made again.
    void CommitWithoutFlush();

private:
    std::string m_path;
    File m_aside;
    bool m_committed = false;
};

}  // namespace engine
