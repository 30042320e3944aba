#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

/// The constants and data types of the keyframe animations that designers make for UI templates. A track animates one
/// child object; a keyframe holds the whole visible state of that object at one time, and states between keys are
/// interpolated linearly. Times are kept on a grid of `TimelinePrecision`. Main thread only.
class UIEffectEditorParams {
    BRASK_CLASS(UIEffectEditorParams)

public:
    enum class FRAME_OPERATE { NORMAL, COPY, CUT };
    enum class EFFECT_PLAY_STATUS { STOP, PLAYING, PAUSE, LOADING };

    using VoidDelegate = engine::Action<>;
    using StrParamDelegate = engine::Action<std::string>;

    static constexpr float TimelinePrecision = 0.1f;
    static inline const std::string EventConfigFileName = "UIEffectEventConfig";
    static inline const std::string OutputExtra = "_Output";

    /// The number of decimals to which key times are rounded.
    static int TIME_DECIMAL();
    /// Folders of the authoring tool, below the engine's data folder.
    static std::string OutputPath();
    static std::string EventConfigPath();
    /// Half to even, on `TIME_DECIMAL` decimals.
    static float RoundTime(float time);

    class KeyFrameData;
    class TrackData;
};

/// The state of one object at one key time. Scripts and players share frames by reference.
class UIEffectEditorParams::KeyFrameData {
    BRASK_CLASS(UIEffectEditorParams::KeyFrameData)

public:
    KeyFrameData(float time = 0, FRAME_OPERATE createType = FRAME_OPERATE::NORMAL);

    float FrameTime() const { return _frameT; }
    void SetFrameTime(float time) { _frameT = RoundTime(time); }

    void Record(engine::Handle<engine::GameObject> object);
    void Assign(engine::Handle<engine::GameObject> object) const;
    void CopyFromMe(const std::shared_ptr<KeyFrameData>& target) const;

    float _frameT = 0;
    FRAME_OPERATE CreateType = FRAME_OPERATE::NORMAL;
    engine::Vector3 LocalPosition;
    engine::Vector3 LocalEulerAngles;
    engine::Vector3 LocalScale;
    engine::Color GraphicColor = engine::Color::White();
    bool IsActive = true;
    float CanvasGroupAlpha = 1;
    engine::Vector2 SizeDelta = {-1, -1};  ///< An x below 0 leaves the size as it is.
};

/// The keys of one object, found by its path below the player. Keys keep the order in which they were added, which is
/// file order after loading.
class UIEffectEditorParams::TrackData {
    BRASK_CLASS(UIEffectEditorParams::TrackData)

public:
    using Frame = std::shared_ptr<KeyFrameData>;
    using FrameMap = engine::OrderedMap<float, Frame>;
    static constexpr std::string_view kCloneSuffix = "_clone";

    void AddFrame(float time);
    Frame GetFrameData(float time) const;
    std::vector<Frame> GetFrameList() const;
    /// The nearest keys strictly before and strictly after the time; either may be null.
    std::vector<Frame> GetBeforeAfterFrameData(float time) const;
    static Frame GetInterpolation(float time, const Frame& before, const Frame& after);
    /// The state at a time, to be applied to `object`.
    Frame Evaluate(float time, engine::Handle<engine::GameObject> object) const;
    /// Adds a canvas group where the track animates alpha.
    engine::Handle<engine::CanvasGroup> HandleCanvasGroupOfGo(engine::Handle<engine::GameObject> object) const;

    // For the authoring tool.
    void DeleteFrame(float time);
    void RecordFrame(float time, engine::Handle<engine::GameObject> object);
    Frame GetBeforeFrameData(float time) const;
    std::vector<Frame> GetFrameListFromTime(float startTime) const;
    void BatchMoveFrame(float startTime, float stepTime);

    std::string ObjectPath;
    FrameMap _keyFrameDic;
};

using TrackPtr = std::shared_ptr<UIEffectEditorParams::TrackData>;
using TrackList = std::vector<TrackPtr>;
/// Time to event identifiers joined by ";", in file order.
using EventMap = engine::OrderedMap<float, std::string>;
/// Event identifier to event record.
using EventRecordMap = engine::OrderedMap<std::string, std::string>;
