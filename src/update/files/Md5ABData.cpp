/*
 * Parses "name=md5" lines into a static table that later lookups by name read. The load runs once:
 * it waits for a working copy of the packaged file, then hands its lines to the parser.
 */
#include "update/files/Md5ABData.h"

#include "core/Debugger.h"
#include "core/startup/PackagedFile.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"

using namespace engine;

namespace {

constexpr int kShortestEntry = 3;

}  // namespace

Routine Md5ABData::LoadABMd5Conf() {
    // The flag is set before the wait below, so a second call in the meantime returns at once and
    // cannot parse twice.
    if (std::exchange(IsLoaded, true)) {
        Debugger::Log(Concat("reload LoadABMd5Conf:", DicStr.size()));
        co_return;
    }
    DicStr.clear();
    const PackagedFile file(kFileName);
    co_await file.EnsureWorkingCopy();
    if (Files::IsFile(file.WorkingCopyPath())) {
        Test(file.WorkingCopyPath());
    }
}

std::string Md5ABData::GetMd5ById(const std::string& id) {
    const auto found = DicStr.find(id);
    if (found != DicStr.end()) {
        return found->second;
    }
    return DicStr.empty() ? "No Load Conf" : std::string(kNoFile);
}

void Md5ABData::OnLoad(std::span<const std::string> lines) {
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        if (Text::Length(line) < kShortestEntry || line.starts_with(';')) {
            continue;
        }
        // Text behind a second '=' is dropped, and a repeated name keeps its last md5.
        if (const auto parts = Text::Split(line, '='); parts.size() > 1) {
            DicStr[parts[0]] = parts[1];
        } else {
            Debugger::LogError(Concat("int md5ab.conf line = ", index + 1, "\nAn entry is a name, '=' and an md5."));
        }
    }
    Debugger::Log(Concat("int md5ab.conf ", DicStr.size()));
}

void Md5ABData::Test(std::string_view userPath) {
    OnLoad(Text::SplitLines(Files::ReadText(userPath)));
}
