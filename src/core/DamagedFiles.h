#pragma once

#include <string>
#include <string_view>

#include "engine/object/Delegate.h"

/// Downloaded files that proved damaged when they were read: a bundle that is not whole, a script that does not
/// compile, a list that does not parse. A damaged file is deleted, so that the next start reads the package's copy, and
/// its md5 record is forgotten, so that the next version check fetches it again. The update connects `Forget`; until
/// then only the deletion happens. Main thread only.
class DamagedFiles {
public:
    /// Takes the file's path, and forgets the md5 record that the update keeps for it.
    static inline engine::Action<const std::string&> Forget;

    /// Logs the file with its name and what is wrong with it, deletes it and forgets its record. A file outside the
    /// download folder is the package's own, which nothing can fetch again: it is only logged.
    static void Report(const std::string& path, std::string_view why);

    /// Whether the file lies in the download folder, where the update puts what it fetches.
    static bool IsDownloaded(std::string_view path);
};
