#include "boot/program/StartWatch.h"

#include <fmt/core.h>

#include "core/startup/StartUpProcess.h"
#include "engine/base/Text.h"
#include "engine/text/Regex.h"

using namespace engine;

namespace BraskClient {
namespace {

// The main logic marks the scripts' step with this on entry and with 1 once `BraskManager.start` has returned, within
// one frame; a frame that ends in between has seen the entry script or the start raise.
constexpr float kMainLogicBegun = 0.4f;

/// The innermost place: a loader's own place comes first, as in "Runtime.lua:245: Logic/Hud.lua:14: ...".
const Regex& ScriptPlace() {
    static const Regex place(R"([^\s:]+\.lua:\d+: (?![^\s:]+\.lua:\d+: ).*)");
    return place;
}

}  // namespace

StartWatch::StartWatch()
    : m_listener([lastError = m_lastError](std::string_view entry) {
          std::string error = ScriptErrorOf(entry);
          if (!error.empty()) {
              const std::lock_guard lock(lastError->mutex);
              lastError->text = std::move(error);
          }
      }) {}

std::string StartWatch::ScriptErrorOf(std::string_view entry) {
    if (!entry.starts_with("Error\t") && !entry.starts_with("Exception\t")) {
        return {};
    }
    const std::string_view firstLine = entry.substr(0, entry.find('\n'));
    const std::optional<Regex::Match> place = ScriptPlace().Find(firstLine);
    return place ? std::string(Text::TrimEnd(place->groups[0])) : std::string();
}

void StartWatch::Check() {
    if (m_hasStopped) {
        return;
    }
    const float progress = StartUpProcess::Instance().GetProcessByID(StartUpProcess::FUNC_PROC_ID::StartUpLua);
    if (progress < kMainLogicBegun || progress >= 1) {
        return;
    }
    m_hasStopped = true;
    const std::lock_guard lock(m_lastError->mutex);
    fmt::print(stderr, "The game's scripts stopped the start{}{}\n", m_lastError->text.empty() ? "." : ": ",
               m_lastError->text);
}

}  // namespace BraskClient
