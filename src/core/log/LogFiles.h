#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/File.h"

/// The current log and its older copies in one folder. Not thread-safe: `WriterLog` holds the lock.
class LogFiles {
public:
    /// `now` stamps the dated copies.
    explicit LogFiles(std::string folder, std::function<engine::DateTime()> now = engine::DateTime::Now)
        : m_folder(std::move(folder)), m_now(std::move(now)) {}

    std::string CurrentPath() const;
    std::string LastPath() const { return m_folder + "/LastLog.txt"; }
    std::string ListPath() const { return m_folder + "/LogList.txt"; }

    /// The first call rotates. A failure, such as a full disk, deletes all logs to make room, and loses `lines`.
    void Append(std::string_view lines);
    /// The next `Append` opens the current log again, and rotates it first when it is there.
    void Close() { m_current.reset(); }

    void AddToList(std::string_view path) const;
    /// Each dated copy that could not be deleted, with the reason. One failure does not stop the others.
    using Failures = std::vector<std::pair<std::string, std::string>>;
    Failures DeleteListed() const;

private:
    void Rotate() const;
    void DeleteDatedCopy(std::string_view path) const;
    void DeleteAll();

    std::string m_folder;
    std::function<engine::DateTime()> m_now;
    std::optional<engine::File> m_current;
};
