/*
 * Stateless helpers of the skill framework, apart from one stored frame length that
 * `ComputeFrameToTimelineValue` writes and the inline `FrameToTimelineValue` reads back in play
 * mode. The name searches ask the game's node cache first where it is in use, then walk the
 * transform tree themselves. Text travels through a fixed chain, encoding, gzip, Base64, and the
 * decoders undo it in reverse order. `Base64ToByte` throws on bad input, while `DecodeBase64`
 * hands the input back. `Describe` registers the helpers that scripts can call.
 */
#include "skill/runtime/Common.h"

#include <unicode/ucnv.h>
#include <zlib.h>

#include <cmath>
#include <deque>
#include <stdexcept>

#include "engine/base/Base64.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/Difference.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

constexpr float kPi = 3.1415927f;
// Size of the stack buffer that `GZIPDecompress` fills per round. It changes the number of rounds,
// not the result.
constexpr size_t kInflateChunk = 1024;

}  // namespace

// Stores the result in any mode, but `FrameToTimelineValue` reuses it only in play mode and only
// once it is not 0. With `m_frameSpeed` at 30, frame 1 at speed 1 gives 1 / 30, about 0.033.
float Common::ComputeFrameToTimelineValue(float frame, float speed) {
    _PlayFrameToTimelineValue = frame / (static_cast<float>(DataControl::instance().m_frameSpeed) * speed);
    return _PlayFrameToTimelineValue;
}

// Counts the steps between the two frames, so a track from 10 to 40 lasts 30 frame lengths. In
// play mode the frame length is the stored one, whatever arguments it was computed with.
float Common::GetFrameAllTime(const TimeDataStr& data) {
    return FrameToTimelineValue(1, 1) * static_cast<float>(data.endFrame - data.startFrame);
}

// The answer is relative to the track, not the world frame passed in: with `startFrame` 10, world
// frame 15 gives 5 if 5 is an event frame, else -1.
int Common::GetPluginEventFrameWorld(int worldFrame, const TimeDataStr& data) {
    const int frame = GetPluginFrame(data, worldFrame);
    return frame < 0 ? -1 : GetPluginEventFrame(frame, data);
}

// Eases in and out, since the weight 3v² - 2v³ is flat at both ends: 0.25 becomes 0.0625 * 2.5 =
// 0.156.
float Common::Hermite(float start, float end, float value) {
    return Mathf::Lerp(start, end, value * value * (3 - 2 * value));
}

// Quarter sine wave, quick at first and slow at the end: 0.5 becomes about 0.707.
float Common::Sinerp(float start, float end, float value) {
    return Mathf::Lerp(start, end, std::sin(value * kPi * 0.5f));
}

// Mirror image of `Sinerp`, slow at first and quick at the end: 0.5 becomes about 0.293.
float Common::Coserp(float start, float end, float value) {
    return Mathf::Lerp(start, end, 1 - std::cos(value * kPi * 0.5f));
}

// Swings past `end` and settles back on it. At 0.5 the weight is already about 1.05, so the blend
// is written out here: a lerp that clamps its weight would cut the overshoot off.
float Common::Berp(float start, float end, float value) {
    // Must come before the power: a value above 1 would make `1 - value` negative, and a negative
    // base with exponent 2.2 gives NaN.
    value = Mathf::Clamp01(value);
    value = (std::sin(value * kPi * (0.2f + 2.5f * value * value * value)) * std::pow(1 - value, 2.2f) + value) *
            (1 + 1.2f * (1 - value));
    return start + (end - start) * value;
}

// Exact reverse of `RelativeWorldPosition` for a unit quaternion: the offset is taken first, then
// the rotation undone. Scale plays no part, so the result can differ from a local position under a
// scaled object.
Vector3 Common::RelativeLocalPositon(const Vector3& position, const Quaternion& rotation, const Vector3& worldPos) {
    return rotation.Inverse() * (worldPos - position);
}

Vector3 Common::GameObjectRelativeLocalPositon(Handle<GameObject> target, const Vector3& worldPos) {
    // With no target the world itself is the frame of reference, so the point goes back unchanged.
    // `GameObjectRelativeWorldPosition` does the same, which keeps the pair reversible.
    if (!target) {
        return worldPos;
    }
    const Transform& transform = *target->GetTransform();
    return RelativeLocalPositon(transform.Position(), transform.Rotation(), worldPos);
}

Vector3 Common::RelativeWorldPosition(const Vector3& position, const Quaternion& rotation, const Vector3& localPos) {
    return position + rotation * localPos;
}

Vector3 Common::GameObjectRelativeWorldPosition(Handle<GameObject> target, const Vector3& localPos) {
    if (!target) {
        return localPos;
    }
    const Transform& transform = *target->GetTransform();
    return RelativeWorldPosition(transform.Position(), transform.Rotation(), localPos);
}

// Computes origin + v * t + g * t² / 2, with `g` acting on y alone. `g` is added, so a fall needs
// a negative value: velocity.y 10, g -10 and time 1 give a rise of (10 - 5) * 1 = 5.
Vector3 Common::GetParabolaPosition(const Vector3& origin, const Vector3& velocity, float g, float time) {
    return origin + Vector3(velocity.x, velocity.y + 0.5f * g * time, velocity.z) * time;
}

// Counts the edges that lie at or above the point on its vertical line; an odd count means inside.
// In the square (0,0), (4,0), (4,4), (0,4), the point (2,1) meets only the top edge and is inside,
// while (2,-1) meets bottom and top and is outside.
bool Common::IsInPolygon(const Vector2& point, const std::vector<Vector2>& polygon) {
    if (polygon.empty()) {
        throw std::invalid_argument("Common.IsInPolygon: the polygon has no points.");
    }
    int crossings = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& p1 = polygon[i];
        // The modulo joins the last point to the first, so callers need not repeat the first point
        // at the end.
        const Vector2& p2 = polygon[(i + 1) % polygon.size()];
        // The x range excludes its lower end and includes its upper one, so a corner shared by two
        // edges running the same way counts once, not twice. Vertical edges are left out, which
        // also keeps the division below away from zero.
        if (point.x > std::min(p1.x, p2.x) && point.x <= std::max(p1.x, p2.x) && point.y <= std::max(p1.y, p2.y) &&
            p1.x != p2.x) {
            // A level edge needs no interpolation, since the test above has already placed the
            // point at or below it.
            if (p1.y == p2.y || point.y <= p1.y + (point.x - p1.x) * (p2.y - p1.y) / (p2.x - p1.x)) {
                ++crossings;
            }
        }
    }
    return crossings % 2 == 1;
}

namespace {

// An inactive node ends the search of its whole branch, even if an active child below has the
// name. Only the node's own flag is read, so inactive parents above the starting object do not
// matter.
Handle<Transform> FindActiveDepthFirst(Transform& node, std::string_view name) {
    if (!node.GetGameObject()->ActiveSelf()) {
        return {};
    }
    if (node.Name() == name) {
        return &node;
    }
    for (Transform* child : node.Children()) {
        if (const Handle<Transform> found = FindActiveDepthFirst(*child, name)) {
            return found;
        }
    }
    return {};
}

// An empty result means either that the cache is not in use or that it found nothing. Callers
// treat both alike and search the tree.
Handle<Transform> FromNodeCache(const Handle<GameObject>& object, std::string_view name) {
    if (Application::IsPlaying() && Difference::Difference::IsGameObjectGetChild) {
        return Difference::Difference::GameObjectGetChild(object, name);
    }
    return {};
}

}  // namespace

Handle<Transform> Common::GetChildTransByName(Handle<GameObject> object, std::string_view name) {
    return object ? FindActiveDepthFirst(*object->GetTransform(), name) : Handle<Transform>();
}

// The fallback skips inactive branches, unlike that of `GetChildByName`, so the two can give
// different results for the same name.
Handle<Transform> Common::GetChildByNameFind(Handle<GameObject> object, std::string_view name) {
    if (const Handle<Transform> cached = FromNodeCache(object, name)) {
        return cached;
    }
    return GetChildTransByName(object, name);
}

Handle<Transform> Common::GetChildByName(Handle<GameObject> object, std::string_view name) {
    if (!object || name.empty()) {
        return {};
    }
    if (const Handle<Transform> cached = FromNodeCache(object, name)) {
        return cached;
    }
    // Taking from the front and adding at the back visits the tree level by level, so the match
    // nearest the root wins. If a root has children B and X, and B has its own X, this finds the
    // root's X, where the depth-first search finds B's.
    std::deque<Transform*> level = {object->GetTransform()};
    while (!level.empty()) {
        Transform* node = level.front();
        level.pop_front();
        if (node->Name() == name) {
            return node;
        }
        for (Transform* child : node->Children()) {
            level.push_back(child);
        }
    }
    return {};
}

namespace {

// Sets every object below without comparing, inactive ones included; the comparison is made once,
// by `SetLayerOnAll`.
void SetLayerBelow(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const Transform* child : object.GetTransform()->Children()) {
        SetLayerBelow(*child->GetGameObject(), layer);
    }
}

void SetTagBelow(GameObject& object, std::string_view tag) {
    object.SetTag(tag);
    for (const Transform* child : object.GetTransform()->Children()) {
        SetTagBelow(*child->GetGameObject(), tag);
    }
}

}  // namespace

void Common::SetLayerOnAll(Handle<GameObject> object, int layer) {
    // Only the top object's layer is compared. When it already matches, the walk is skipped and
    // the children keep whatever layers they have.
    if (object && object->Layer() != layer) {
        SetLayerBelow(*object, layer);
    }
}

void Common::SetTagOnAll(Handle<GameObject> object, std::string_view tag) {
    // An empty tag is ignored, and as with layers a match on the top object skips the whole tree.
    if (object && !tag.empty() && !object->CompareTag(tag)) {
        SetTagBelow(*object, tag);
    }
}

namespace {

// Always returns at least one part, even for an empty path, so callers may use `back()` unchecked.
// "a//b" gives an empty middle part and a trailing slash an empty last one. The parts are views
// into `url` and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view url) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t slash = url.find('/', begin);
        parts.push_back(url.substr(begin, slash == std::string_view::npos ? std::string_view::npos : slash - begin));
        if (slash == std::string_view::npos) {
            return parts;
        }
        begin = slash + 1;
    }
}

// Cuts at the first dot, not the last: "fire.lod.prefab" becomes "fire". A name with no dot stays
// whole.
std::string_view FileName(std::string_view part, bool isExt) {
    return isExt ? part : part.substr(0, part.find('.'));
}

}  // namespace

// Builds the path backwards from the file name until it meets the `resourcesName` folder, which is
// left out. "Assets/Resources/fx/fire.prefab" with "Resources" and no extension gives "fx/fire".
// If the folder occurs twice, the one nearest the file counts; if it is absent, the whole path is
// kept.
std::string Common::GetUrlResources(std::string_view url, bool isExt, std::string_view resourcesName) {
    const std::vector<std::string_view> parts = SplitPath(url);
    std::string result(FileName(parts.back(), isExt));
    // Tests before it decrements, so the unsigned index starts at the folder next to the file and
    // stops at 0 without wrapping. A path of one part skips the loop.
    for (size_t i = parts.size() - 1; i-- > 0;) {
        if (parts[i] == resourcesName) {
            break;
        }
        result = std::string(parts[i]) + "/" + result;
    }
    return result;
}

std::string Common::GetUrlResouresName(std::string_view url, bool isExt) {
    return std::string(FileName(SplitPath(url).back(), isExt));
}

std::string Common::GZIPCompress(std::string_view bytes) {
    z_stream stream = {};
    // 15 is zlib's largest window; adding 16 selects the gzip header and trailer instead of zlib's
    // own. `GZIPDecompress` must use the same format.
    constexpr int kGzipWindow = 15 + 16;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("Common.GZIPCompress: zlib refused to start.");
    }
    // `deflateBound` gives the worst-case size, so the single `Z_FINISH` call below can write the
    // whole stream without a loop that grows the buffer.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Runs before the status is tested, so the zlib state is released on the throwing path too.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("Common.GZIPCompress: the stream did not end.");
    }
    return out;
}

std::string Common::GZIPDecompress(std::string_view bytes) {
    z_stream stream = {};
    constexpr int kGzipWindow = 15 + 16;
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        throw std::runtime_error("Common.GZIPDecompress: zlib refused to start.");
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[kInflateChunk];
    int status = Z_OK;
    // The unpacked size is not known ahead, so output is gathered in chunks: 2500 bytes take three
    // rounds of 1024, 1024 and 452. Input that is empty or cut short ends in `Z_BUF_ERROR`, which
    // leaves the loop and leads to the throw below.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("Common.GZIPDecompress: the bytes are no whole gzip stream.");
    }
    return out;
}

std::string Common::ByteToBase64(std::string_view bytes) {
    return Base64::Encode(GZIPCompress(bytes));
}

std::string Common::Base64ToByte(std::string_view text) {
    return GZIPDecompress(Base64::Decode(text));
}

namespace {

/// Converts between UTF-8 and a named encoding; false when the name is unknown or the bytes do not fit.
bool ConvertText(const char* to, const char* from, std::string_view text, std::string& out) {
    UErrorCode error = U_ZERO_ERROR;
    // Room for four output bytes per input byte, plus 16. If that is still too little, ICU reports
    // an overflow, which counts as a failed conversion.
    out.assign(text.size() * 4 + 16, '\0');
    const int32_t length = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                        static_cast<int32_t>(text.size()), &error);
    // The default-converter code is a warning, which `U_FAILURE` lets through, so it has to be
    // tested by name.
    if (U_FAILURE(error) || error == U_USING_DEFAULT_WARNING) {
        return false;
    }
    out.resize(static_cast<size_t>(length));
    return true;
}

// Fails on the first sequence that cannot be converted, where ICU's default callbacks would put in
// a substitute character. `out` may hold partial text after a failure, so callers must go by the
// return value.
bool ConvertStrictly(const char* to, const char* from, std::string_view text, std::string& out) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* source = ucnv_open(from, &error);
    // ICU functions do nothing when `error` already holds a failure, so one check covers both
    // opens. Either pointer may then be null, hence the separate tests before closing.
    UConverter* target = ucnv_open(to, &error);
    bool converted = false;
    if (U_SUCCESS(error)) {
        ucnv_setToUCallBack(source, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        ucnv_setFromUCallBack(target, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        out.assign(text.size() * 4 + 16, '\0');
        char* write = out.data();
        const char* read = text.data();
        // No pivot buffer is passed, so ICU uses its own, which requires the whole input in one
        // call with flush set. Flushing also turns a character cut off at the end into an error.
        ucnv_convertEx(target, source, &write, out.data() + out.size(), &read, text.data() + text.size(), nullptr,
                       nullptr, nullptr, nullptr, true, true, &error);
        converted = U_SUCCESS(error);
        out.resize(static_cast<size_t>(write - out.data()));
    }
    if (source) {
        ucnv_close(source);
    }
    if (target) {
        ucnv_close(target);
    }
    return converted;
}

}  // namespace

std::string Common::EncodeBase64(std::string_view encoding, std::string_view text) {
    std::string bytes;
    // ICU needs a terminated name, which a string view does not promise.
    const std::string name(encoding);
    if (!ConvertText(name.c_str(), "UTF-8", text, bytes)) {
        // With an encoding that cannot be used, the UTF-8 bytes are packed as they are.
        bytes = text;
    }
    return Base64::Encode(GZIPCompress(bytes));
}

// Callers see no failure, only their own text again, so text that does not unpack as gzip passes
// through unchanged.
std::string Common::DecodeBase64(std::string_view encoding, std::string_view text) {
    try {
        const std::string bytes = GZIPDecompress(Base64::Decode(text));
        std::string decoded;
        const std::string name(encoding);
        return ConvertStrictly("UTF-8", name.c_str(), bytes, decoded) ? decoded : std::string(text);
    } catch (const std::exception&) {
        return std::string(text);
    }
}

void Common::LogError(std::string_view text) {
    Difference::Difference::LogError(text);
}

void Common::LogWarning(std::string_view text) {
    Difference::Difference::LogWaring(text);
}

// The quoted names are separate from the C++ ones: renaming a method in C++ leaves its registered
// name as it was.
void Common::Describe(ClassBuilder<Common>& type) {
    type.Method("FrameToTimelineValue", &Common::FrameToTimelineValue, Scripted)
        .Method("Hermite", &Common::Hermite, Scripted)
        .Method("Sinerp", &Common::Sinerp, Scripted)
        .Method("Coserp", &Common::Coserp, Scripted)
        .Method("Berp", &Common::Berp, Scripted)
        .Method("GetChildByName", &Common::GetChildByName, Scripted)
        .Method("SetLayerOnAll", &Common::SetLayerOnAll, Scripted)
        .Method("SetTagOnAll", &Common::SetTagOnAll, Scripted)
        .Method("GetUrlResources", &Common::GetUrlResources, Scripted)
        .Method("GetUrlResouresName", &Common::GetUrlResouresName, Scripted)
        .Method("ByteToBase64", &Common::ByteToBase64, Scripted)
        .Method("Base64ToByte", &Common::Base64ToByte, Scripted)
        .Method("SkillDataJsonToBase64", &Common::SkillDataJsonToBase64, Scripted)
        .Method("SkillDataBase64ToJson", &Common::SkillDataBase64ToJson, Scripted)
        .Method("RelativeLocalPositon", &Common::RelativeLocalPositon, Scripted)
        .Method("GameObjectRelativeLocalPositon", &Common::GameObjectRelativeLocalPositon, Scripted)
        .Method("RelativeWorldPosition", &Common::RelativeWorldPosition, Scripted)
        .Method("GameObjectRelativeWorldPosition", &Common::GameObjectRelativeWorldPosition, Scripted)
        .Method("GetParabolaPosition", &Common::GetParabolaPosition, Scripted)
        .Method("IsInPolygon", &Common::IsInPolygon, Scripted)
        .Method("GetChildTransByName", &Common::GetChildTransByName, Scripted)
        .Method("GetChildByNameFind", &Common::GetChildByNameFind, Scripted)
        .Method("GZIPCompress", &Common::GZIPCompress, Scripted)
        .Method("GZIPDecompress", &Common::GZIPDecompress, Scripted)
        .Method("EncodeBase64", &Common::EncodeBase64, Scripted)
        .Method("DecodeBase64", &Common::DecodeBase64, Scripted)
        .Method("LogError", &Common::LogError, Scripted)
        .Method("LogWarning", &Common::LogWarning, Scripted);
}

}  // namespace SkillsEditor::Framework
