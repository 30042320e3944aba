#include "host/Transcript.h"

#include <deque>
#include <mutex>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/HostObject.h"

using namespace engine;

namespace brask::host {
namespace {

constexpr size_t kMostLines = 1000;

std::mutex g_mutex;
std::deque<std::string> g_lines;

std::string Show(const Value& argument) {
    if (const auto* const text = argument.GetIf<std::string>()) {
        return *text;
    }
    if (const int* const number = argument.GetIf<int>()) {
        return ToText(*number);
    }
    if (const int64_t* const number = argument.GetIf<int64_t>()) {
        return ToText(*number);
    }
    if (const bool* const flag = argument.GetIf<bool>()) {
        return ToText(*flag);
    }
    return argument.IsEmpty() ? "null" : "object";
}

}  // namespace

void Transcript::Add(std::string_view call, std::string_view arguments) {
    const std::string line = Concat(call, arguments.empty() ? "" : " ", arguments);
    const std::lock_guard lock(g_mutex);
    if (g_lines.size() == kMostLines) {
        g_lines.pop_front();
    }
    g_lines.push_back(line);
    if (const std::string file = Settings::GetString("host.transcript"); !file.empty()) {
        Files::Append(file, line + "\n");
    }
}

std::vector<std::string> Transcript::Take() {
    const std::lock_guard lock(g_mutex);
    std::vector<std::string> lines(g_lines.begin(), g_lines.end());
    g_lines.clear();
    return lines;
}

void Transcript::DefineNoted(HostObject& object, std::string_view method, std::string_view prefix) {
    object.DefineVariadic(method, [call = Concat(prefix, "/", method)](std::span<const Value> arguments) {
        std::vector<std::string> shown;
        for (const Value& argument : arguments) {
            shown.push_back(Show(argument));
        }
        Add(call, Text::Join(shown, " "));
        return Value();
    });
}

}  // namespace brask::host
