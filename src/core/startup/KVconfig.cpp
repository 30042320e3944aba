/*
 * Reads numbered texts into one static table and hands them out with their placeholders filled.
 * LoadBootStringConf starts from an empty table and waits for the working copy, while ReloadData
 * merges the copy into what is there; both pass their lines through OnLoad. GetStrById tells an
 * empty table from a missing id by its answer.
 */
#include "core/startup/KVconfig.h"

#include "core/Debugger.h"
#include "core/startup/GameEvent.h"
#include "core/startup/PackagedFile.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"

using namespace engine;

namespace {

constexpr int kShortestEntry = 3;

}  // namespace

Routine KVconfig::LoadBootStringConf() {
    DicStr.clear();
    try {
        const PackagedFile file(kFileName);
        co_await file.EnsureWorkingCopy();
        // The flag is set while the copy is made, so it is read only after the wait. The table
        // then stays empty.
        if (file.IsAbsentFromPackage()) {
            co_return;
        }
        // A copy that could not be made fails here, and the failure is recorded.
        OnLoad(Text::SplitLines(Files::ReadText(file.WorkingCopyPath())));
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        GameEvent::Instance().SendGameEvent(error.what(), GameEvent::kError);
    }
}

void KVconfig::ReloadData() {
    if (const std::string path = PackagedFile(kFileName).WorkingCopyPath(); Files::IsFile(path)) {
        OnLoad(Text::SplitLines(Files::ReadText(path)));
    }
}

void KVconfig::OnLoad(std::span<const std::string> lines) {
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (Text::Length(line) < kShortestEntry || line.starts_with(';')) {
            continue;
        }
        const size_t equals = line.find('=');
        // The first "=" divides the line, so "12=a=b" gives id 12 and the text "a=b". Only the id
        // is trimmed, and a repeated id takes the later text.
        const auto id = equals != line.npos ? Text::TryParse<int>(Text::Trim(line.substr(0, equals))) : std::nullopt;
        if (id) {
            DicStr[*id] = line.substr(equals + 1);
        } else {
            Debugger::LogError(Concat("int local.conf line = ", index + 1, "\nAn entry is a number, '=' and a text."));
        }
    }
}

std::string KVconfig::GetStrById(int id, const std::vector<std::string>& arguments) {
    const auto found = DicStr.find(id);
    if (found == DicStr.end()) {
        return DicStr.empty() ? "No Load Conf" : "No KVConfig";
    }
    try {
        return FormatList(found->second, std::vector<FormatArgument>(arguments.begin(), arguments.end()));
    } catch (const Error& error) {
        Debugger::LogError(Concat("can't find local.conf key = ", id, "\n", error.what()));
        return Concat("Unknown:", id);
    }
}
