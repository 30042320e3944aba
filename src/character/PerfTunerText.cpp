/*
 * Gives scripts helpers for text, identifiers, JSON, asset paths, Lua statistics, audio and
 * animation curves. String work goes through Text, so it follows code points rather than bytes
 * where the splitting is done here. The curve reader is the strictest part: it splits a text into
 * a header and keys, and the two parse helpers throw on malformed numbers instead of accepting a
 * prefix.
 */
#include <random>

#include "audio/AudioManager.h"
#include "audio/orvane/OrvaneTypes.h"
#include "character/PerfTuner.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaFunctionStatisticsManager.h"
#include "lua/LuaJson.h"

using namespace engine;

namespace {

constexpr int kWeightedKeyFields = 7;
constexpr int kHeaderFields = 4;

float ParseFloat(const std::string& text) {
    // std::stof stops at the first character it can't use, so "1.5x" parses as 1.5 with used = 3.
    // Comparing that with the size of 4 rejects the text.
    size_t used = 0;
    const float value = std::stof(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

int ParseInt(const std::string& text) {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a whole number: " + text);
    }
    return value;
}

// The result includes the dot. A dot before the last slash belongs to a folder name, so "a.b/c"
// has no extension, and the later comparisons are case-sensitive.
std::string ExtensionOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return std::string(path.substr(dot));
}

}  // namespace

int PerfTuner::GetStringLength(std::string_view str) {
    return str.empty() ? 0 : Text::Length(str);
}

// An empty string is returned before the indices are looked at, so any start and length are
// accepted for it.
std::string PerfTuner::Substring(const std::string& str, int startIndex, int length) {
    return str.empty() ? str : Text::Substring(str, startIndex, length);
}

int PerfTuner::StringToLen(std::string_view str) {
    return Text::Length(str);
}

// Splits on single white-space characters and keeps empty parts: "a  b" with two spaces gives "a",
// "", "b", and an empty string gives one empty part.
std::vector<std::string> PerfTuner::StringToArray(std::string_view str) {
    std::vector<std::string> parts(1);
    for (size_t offset = 0; offset < str.size();) {
        const size_t begin = offset;
        // NextCodePoint moves offset forward, which is what advances the loop, and the slice from
        // begin to offset keeps a multi-byte character whole.
        const char32_t codePoint = Text::NextCodePoint(str, offset);
        if (Text::IsWhiteSpace(codePoint)) {
            parts.emplace_back();
        } else {
            parts.back().append(str.substr(begin, offset - begin));
        }
    }
    return parts;
}

std::string PerfTuner::GetGUID() {
    std::random_device source;
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    std::array<uint8_t, 16> bytes{};
    for (uint8_t& each : bytes) {
        each = static_cast<uint8_t>(byte(source));
    }
    // These two lines set the version 4 and variant bits of a random UUID and keep the other bits:
    // 0xAB becomes 0x4B in byte 6, and 0xFF becomes 0xBF in byte 8.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping of hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += Format("{0:x2}", static_cast<int>(bytes[i]));
    }
    return text;
}

Value PerfTuner::ToJsonObject(std::string_view text) {
    return BraskClient::LuaJson::ToValue(Json::Parse(text));
}

bool PerfTuner::IsPrefab(std::string_view path) {
    return ExtensionOf(path) == ".prefab";
}

bool PerfTuner::IsController(std::string_view path) {
    return ExtensionOf(path) == ".controller";
}

void PerfTuner::LuaStatisticLog(int type, int num) {
    if (num <= 0) {
        return;
    }
    LuaStatistics::LuaFunctionStatisticsManager& statistics = LuaStatistics::LuaFunctionStatisticsManager::instance();
    switch (type) {
        case 1:
            return statistics.NumberTop(num, false);
        case 2:
            return statistics.TotalTimeTop(num, false);
        case 3:
            return statistics.MaximumTimeTop(num, false);
        default:
            return;
    }
}

void PerfTuner::LuaStatisticIsOpen(bool value) {
    LuaStatistics::LuaFunctionStatisticsManager::instance().SetOpen(value);
}

void PerfTuner::SetAudioStatus(const std::string& status) {
    GameAudio::AudioManager::SetState("PlayerStatus", status);
}

void PerfTuner::PlayVoiceWithEndCallback(const std::string& voiceName, Action<> callback, Handle<GameObject> source) {
    GameAudio::AudioManager::PlayVoice(voiceName, Orvane::EndOfEvent, std::move(callback), source);
}

// The header is fields per key, pre-wrap mode, post-wrap mode and key count, followed by the keys.
// "4,1,1,2,5|0|0|0,8|1|0|0" gives two keys: value 5 at time 0 and value 8 at time 1. Empty text
// gives no curve, while malformed text throws.
std::optional<AnimationCurve> PerfTuner::GetPlotDataToCurve(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> fields = Text::Split(text, ',');
    if (fields.size() < kHeaderFields) {
        throw std::invalid_argument(Format("a curve text needs {0} fields before its keys: {1}", kHeaderFields, text));
    }
    const int perKey = ParseInt(fields[0]);
    AnimationCurve curve;
    curve.preWrapMode = static_cast<WrapMode>(ParseInt(fields[1]));
    curve.postWrapMode = static_cast<WrapMode>(ParseInt(fields[2]));
    const int count = ParseInt(fields[3]);
    // The size check above keeps this unsigned subtraction from wrapping. Fields beyond the
    // announced count are ignored.
    if (count < 0 || static_cast<size_t>(count) > fields.size() - kHeaderFields) {
        throw std::invalid_argument(Format("the curve text announces {0} keys and has fewer: {1}", count, text));
    }
    // Only a first field of 7 selects weighted keys; any other number is read as the four-field
    // form.
    const size_t keyFields = perKey == kWeightedKeyFields ? kWeightedKeyFields : 4;
    for (int index = 0; index < count; ++index) {
        const std::vector<std::string> parts = Text::Split(fields[kHeaderFields + index], '|');
        if (parts.size() < keyFields) {
            throw std::invalid_argument(Format("curve key {0} has {1} fields of {2}", index, parts.size(), keyFields));
        }
        // Each key gives its value before its time.
        Keyframe key(ParseFloat(parts[1]), ParseFloat(parts[0]), ParseFloat(parts[2]), ParseFloat(parts[3]));
        if (keyFields == kWeightedKeyFields) {
            key.inWeight = ParseFloat(parts[4]);
            key.outWeight = ParseFloat(parts[5]);
            key.weightedMode = static_cast<WeightedMode>(ParseInt(parts[6]));
        }
        curve.AddKey(key);
    }
    return curve;
}
