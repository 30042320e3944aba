#include "core/startup/KVconfig.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/startup/GameEvent.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/web/WebRequest.h"

using namespace engine;
using BraskClient::Define;

namespace {

constexpr int kShortestEntry = 3;

enum class Copy { Done, NoFile, Failed };

std::string WorkingCopyPath() {
    return Define::InUserData(KVconfig::kFileName);
}

Copy CopyThroughActivity() {
    try {
        const Value bytes = Host::CurrentActivity()->Call<Value>("getFromAssets", KVconfig::kFileName);
        if (bytes.IsEmpty()) {
            return Copy::NoFile;
        }
        Files::Replace(WorkingCopyPath(), bytes.As<std::string>());
        return Copy::Done;
    } catch (const std::exception& error) {
        Debugger::LogError("The activity has no asset reader, so a web request reads local.conf: {0}", error.what());
        return Copy::Failed;
    }
}

Routine CopyThroughWebRequest() {
    const auto request = WebRequest::Get(Concat(Define::StreamingPathForWWW(), KVconfig::kFileName));
    co_await request->Send();
    if (request->HasError()) {
        Debugger::LogError("The web request for local.conf failed as well: {0}", request->ErrorText());
    } else {
        Files::Replace(WorkingCopyPath(), request->GetText());
    }
}

}  // namespace

Routine KVconfig::LoadBootStringConf() {
    DicStr.clear();
    try {
        if (!Files::IsFile(WorkingCopyPath())) {
            // Only Android has the activity. Elsewhere the web request is the ordinary way, and no error.
            const bool hasActivity = Application::Platform() == RuntimePlatform::Android;
            const Copy copy = hasActivity ? CopyThroughActivity() : Copy::Failed;
            if (copy == Copy::NoFile) {
                co_return;
            }
            if (copy == Copy::Failed) {
                co_await CopyThroughWebRequest();
            }
        }
        OnLoad(Text::SplitLines(Files::ReadText(WorkingCopyPath())));
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        GameEvent::Instance().SendGameEvent(error.what(), GameEvent::kError);
    }
}

void KVconfig::ReloadData() {
    if (Files::IsFile(WorkingCopyPath())) {
        OnLoad(Text::SplitLines(Files::ReadText(WorkingCopyPath())));
    }
}

void KVconfig::OnLoad(std::span<const std::string> lines) {
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (Text::Length(line) < kShortestEntry || line.starts_with(';')) {
            continue;
        }
        const size_t equals = line.find('=');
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
