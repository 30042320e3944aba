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
    /// The activity answered that the package has no such file.
    bool IsAbsentFromPackage() const { return m_isAbsentFromPackage; }

private:
    bool CopyThroughActivity() const;
    engine::Routine CopyThroughWebRequest() const;

    std::string m_name;
    mutable bool m_isAbsentFromPackage = false;  ///< Learnt while the copy is made.
};
