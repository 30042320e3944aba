#include "core/log/LogFiles.h"

#include <vector>

#include "core/log/WriterLog.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

using namespace engine;

namespace {

constexpr size_t kMostCopies = 10;

std::vector<std::string> ReadList(std::string_view path) {
    return Text::SplitAny(Files::TryRead(path).value_or(""), "\r\n", Text::EmptyParts::Drop);
}

}  // namespace

std::string LogFiles::CurrentPath() const {
    return Concat(m_folder, "/", WriterLog::LogName);
}

void LogFiles::Append(std::string_view lines) {
    try {
        if (!m_current) {
            Rotate();
            m_current.emplace(CurrentPath(), File::Mode::Write);
        }
        m_current->Write(lines);
    } catch (const std::exception&) {
        DeleteAll();
    }
}

void LogFiles::Rotate() const {
    if (!Files::IsFile(CurrentPath())) {
        return;
    }
    Files::Copy(CurrentPath(), LastPath());
    const std::string logPrePath = m_folder + "/";
    const std::string copy = Format("{0}/CacheLog_{1}.txt", logPrePath, m_now().Format("yy_MM_dd_HH_mm_ss"));
    AddToList(copy);
    // Moved rather than copied, as the next lines go to a new file: the old lines are neither written again nor freed.
    Files::Move(CurrentPath(), copy);
}

void LogFiles::AddToList(std::string_view path) const {
    std::vector<std::string> paths = ReadList(ListPath());
    if (paths.size() >= kMostCopies) {
        DeleteDatedCopy(paths.front());
        paths.erase(paths.begin());
    }
    paths.emplace_back(path);
    Files::Replace(ListPath(), Text::Join(paths, "\n") + "\n");
}

LogFiles::Failures LogFiles::DeleteListed() const {
    Failures failures;
    for (const std::string& path : ReadList(ListPath())) {
        try {
            DeleteDatedCopy(path);
        } catch (const std::exception& error) {
            failures.emplace_back(path, error.what());
        }
    }
    return failures;
}

void LogFiles::DeleteDatedCopy(std::string_view path) const {
    const std::string name = Files::NameOf(path);
    const std::string ownPath = m_folder + "/" + name;
    if (name.starts_with("CacheLog_") && Files::FullPath(path) == Files::FullPath(ownPath)) {
        Files::Remove(ownPath);
    }
}

void LogFiles::DeleteAll() {
    m_current.reset();
    try {
        Files::Remove(LastPath());
        Files::Remove(CurrentPath());
        DeleteListed();
    } catch (const std::exception&) {
        // There is nowhere left to report this. The next lines try again.
    }
}
