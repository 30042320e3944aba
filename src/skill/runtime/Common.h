#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Application.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SkillsEditor::Framework {

/// The per-track run record that a track hands its plug-ins every frame. Event frames count from the track's start.
/// The view of `eventFrame` is into the track's own arrays and lasts as long as the track.
struct TimeDataStr {
    bool isSkillOver = false;
    int startFrame = 0;
    int endFrame = 0;
    std::string_view name;
    bool forever = false;
    std::span<const int> eventFrame;
};

/// The skill framework's helpers: frames and time, the frame tests of plug-ins, easing, positions relative to an
/// object, child lookup, layers and tags, asset paths, Base64 and gzip, and the framework's log.
class Common {
    BRASK_CLASS(Common)

public:
    static constexpr const char* TARGET_ACTION = "actionTarget";
    static constexpr const char* TARGET_SCENE = "scene_target";
    static constexpr const char* TARGET_FOE = "scene_foe";
    static constexpr const char* TARGET_CLIENT = "clientTarget";
    static constexpr const char* TARGET_OPTION_SELF = "targetOptionSelf";
    static constexpr const char* TARGET_OPTION_CLIENT = "targetOptionClient";

    static inline engine::Color DefaultBackgroundColor = {0.76f, 0.76f, 0.76f, 0};
    /// In play mode the first frame time computed is kept, so that a play's speed never changes a frame's length.
    static inline float _PlayFrameToTimelineValue = 0;

    static float FrameToTimelineValue(float frame, float speed) {
        return engine::Application::IsPlaying() && _PlayFrameToTimelineValue != 0
                   ? _PlayFrameToTimelineValue
                   : ComputeFrameToTimelineValue(frame, speed);
    }
    static float GetFrameAllTime(const TimeDataStr& data);
    /// The frame relative to the track's start, or -1 outside the track.
    static int GetPluginFrame(const TimeDataStr& data, int worldFrame) {
        if (worldFrame < data.startFrame || (worldFrame > data.endFrame && !data.forever)) {
            return -1;
        }
        return worldFrame - data.startFrame;
    }
    /// `frame` when it is one of the track's event frames, else -1.
    static int GetPluginEventFrame(int frame, const TimeDataStr& data) {
        for (const int eventFrame : data.eventFrame) {
            if (eventFrame == frame) {
                return frame;
            }
        }
        return -1;
    }
    static int GetPluginEventFrameWorld(int worldFrame, const TimeDataStr& data);

    static float Hermite(float start, float end, float value);
    static float Sinerp(float start, float end, float value);
    static float Coserp(float start, float end, float value);
    static float Berp(float start, float end, float value);

    static engine::Vector3 RelativeLocalPositon(const engine::Vector3& position, const engine::Quaternion& rotation,
                                                const engine::Vector3& worldPos);
    static engine::Vector3 GameObjectRelativeLocalPositon(engine::Handle<engine::GameObject> target,
                                                          const engine::Vector3& worldPos);
    static engine::Vector3 RelativeWorldPosition(const engine::Vector3& position, const engine::Quaternion& rotation,
                                                 const engine::Vector3& localPos);
    static engine::Vector3 GameObjectRelativeWorldPosition(engine::Handle<engine::GameObject> target,
                                                           const engine::Vector3& localPos);
    static engine::Vector3 GetParabolaPosition(const engine::Vector3& origin, const engine::Vector3& velocity, float g,
                                               float time);
    /// Even-odd crossing test; an empty polygon is an error.
    static bool IsInPolygon(const engine::Vector2& point, const std::vector<engine::Vector2>& polygon);

    /// The first active object named `name`, the object itself first, then depth first.
    static engine::Handle<engine::Transform> GetChildTransByName(engine::Handle<engine::GameObject> object,
                                                                 std::string_view name);
    static engine::Handle<engine::Transform> GetChildByNameFind(engine::Handle<engine::GameObject> object,
                                                                std::string_view name);
    /// Breadth first from the object itself, inactive children included; the game's node cache first in play.
    static engine::Handle<engine::Transform> GetChildByName(engine::Handle<engine::GameObject> object,
                                                            std::string_view name);
    static void SetLayerOnAll(engine::Handle<engine::GameObject> object, int layer);
    static void SetTagOnAll(engine::Handle<engine::GameObject> object, std::string_view tag);
    static std::string GetUrlResources(std::string_view url, bool isExt, std::string_view resourcesName);
    static std::string GetUrlResouresName(std::string_view url, bool isExt);

    static std::string GZIPCompress(std::string_view bytes);
    /// Throws on a stream that is no gzip.
    static std::string GZIPDecompress(std::string_view bytes);
    static std::string ByteToBase64(std::string_view bytes);
    static std::string Base64ToByte(std::string_view text);
    /// Base64 of the gzip of the text in the named encoding; the decoder gives its input back when it cannot.
    static std::string EncodeBase64(std::string_view encoding, std::string_view text);
    static std::string DecodeBase64(std::string_view encoding, std::string_view text);
    static std::string SkillDataJsonToBase64(std::string_view json) { return EncodeBase64("utf-8", json); }
    static std::string SkillDataBase64ToJson(std::string_view text) { return DecodeBase64("utf-8", text); }

    static void LogError(std::string_view text);
    static void LogWarning(std::string_view text);

private:
    static float ComputeFrameToTimelineValue(float frame, float speed);
};

}  // namespace SkillsEditor::Framework
