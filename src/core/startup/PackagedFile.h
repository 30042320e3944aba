#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Routine.h"

/// A text file of the package that is read from a working copy in the persistent folder. Main thread only.
class PackagedFile {
public:
    explicit PackagedFile(std::string_view name) : m_name(name) {}

    std::string WorkingCopyPath() const;
    /// Makes the copy when there is none. It is still missing afterwards when the package lacks the file.
    engine::Routine EnsureWorkingCopy() const;

private:
    bool CopyThroughActivity() const;
    engine::Routine CopyThroughWebRequest() const;

    std::string m_name;
};
