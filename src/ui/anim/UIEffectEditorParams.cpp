/*
 * Holds the time grid, the keyframe states and the track logic that turn a time into the state of
 * an object. Key times pass through `RoundTime`, so equal grid times are equal floats and can
 * serve as map keys. A player calls `HandleCanvasGroupOfGo`, then `Evaluate`, which picks or
 * blends a frame, and finally `Assign` on the result. The editing methods change the same
 * `_keyFrameDic`, where a frame's own time has to agree with its key. Frames are shared pointers,
 * so a change to one is seen by whoever holds it.
 */
#include "ui/anim/UIEffectEditorParams.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "ui/text/UIText.h"

using namespace engine;
using BraskEngine::UIText;

namespace {

using Params = UIEffectEditorParams;
using KeyFrameData = Params::KeyFrameData;
using TrackData = Params::TrackData;
using Frame = TrackData::Frame;

/// A frame that stands for "as the object is": its time is no key.
constexpr float kNoKeyTime = -1;

void SetTextAlpha(GameObject& object, float alpha) {
    for (const Handle<UIText> text : object.GetComponentsInChildren<UIText>()) {
        text->m_textAlpha = alpha;
    }
}

}  // namespace

int UIEffectEditorParams::TIME_DECIMAL() {
    // For a precision of 0.1 this is 1 / 0.1 = 10, and the integer division 10 / 10 gives 1
    // decimal.
    return static_cast<int>(std::floor(1 / TimelinePrecision)) / 10;
}

std::string UIEffectEditorParams::OutputPath() {
    return Application::DataPath() + "/ArtRes/Editor/UIEffect/Resources/";
}

std::string UIEffectEditorParams::EventConfigPath() {
    return OutputPath() + EventConfigFileName + ".xml";
}

float UIEffectEditorParams::RoundTime(float time) {
    // With one decimal the scale is 10: 0.25 becomes 2.5, then 2, then 0.2, while 0.75 becomes
    // 7.5, then 8, then 0.8.
    const double scale = std::pow(10.0, TIME_DECIMAL());
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(time) * scale) / scale);
}

// Keyframes.

UIEffectEditorParams::KeyFrameData::KeyFrameData(float time, FRAME_OPERATE createType) : CreateType(createType) {
    SetFrameTime(time);
}

// Reads only what the object has. Without a `RectTransform`, `Graphic` or `CanvasGroup` the
// matching fields keep their earlier values, which in a new frame are the size that `Assign`
// skips, white, and an alpha of 1.
void UIEffectEditorParams::KeyFrameData::Record(Handle<GameObject> object) {
    if (!object) {
        return;
    }
    Transform& transform = *object->GetTransform();
    LocalPosition = transform.LocalPosition();
    LocalEulerAngles = transform.LocalEulerAngles();
    LocalScale = transform.LocalScale();
    if (const Handle<RectTransform> rect = object->GetComponent<RectTransform>()) {
        SizeDelta = rect->SizeDelta();
    }
    if (const Handle<Graphic> graphic = object->GetComponent<Graphic>()) {
        GraphicColor = graphic->GetColor();
    }
    IsActive = object->ActiveSelf();
    if (const Handle<CanvasGroup> group = object->GetComponent<CanvasGroup>()) {
        CanvasGroupAlpha = group->Alpha();
    }
}

void UIEffectEditorParams::KeyFrameData::Assign(Handle<GameObject> object) const {
    if (!object) {
        return;
    }
    object->SetActive(IsActive);
    // An inactive frame only hides the object; its position, colour and the rest stay as they were
    // until an active frame is applied.
    if (!IsActive) {
        return;
    }
    Transform& transform = *object->GetTransform();
    transform.SetLocalPosition(LocalPosition);
    transform.SetLocalEulerAngles(LocalEulerAngles);
    transform.SetLocalScale(LocalScale);
    if (const Handle<RectTransform> rect = object->GetComponent<RectTransform>(); rect && SizeDelta.x >= 0) {
        rect->SetSizeDelta(SizeDelta);
    }
    if (const Handle<Graphic> graphic = object->GetComponent<Graphic>()) {
        graphic->SetColor(GraphicColor);
        if (const Handle<UIText> text = object->GetComponent<UIText>()) {
            text->m_textAlpha = GraphicColor.a;
        }
    }
    // Comes after the colour, so a text that both steps reach ends up with the group's alpha.
    if (const Handle<CanvasGroup> group = object->GetComponent<CanvasGroup>()) {
        group->SetAlpha(CanvasGroupAlpha);
        SetTextAlpha(*object, CanvasGroupAlpha);
    }
}

// Copies the visible state but neither the time nor `CreateType`, so a target that is already in a
// track still matches its key.
void UIEffectEditorParams::KeyFrameData::CopyFromMe(const std::shared_ptr<KeyFrameData>& target) const {
    if (!target) {
        return;
    }
    target->LocalPosition = LocalPosition;
    target->LocalEulerAngles = LocalEulerAngles;
    target->LocalScale = LocalScale;
    target->GraphicColor = GraphicColor;
    target->IsActive = IsActive;
    target->CanvasGroupAlpha = CanvasGroupAlpha;
    target->SizeDelta = SizeDelta;
}

// Tracks.

void UIEffectEditorParams::TrackData::AddFrame(float time) {
    const float key = RoundTime(time);
    // A key already at the rounded time is replaced by a fresh default frame; code that still
    // holds the old frame no longer changes the track.
    _keyFrameDic.insert_or_assign(key, std::make_shared<KeyFrameData>(key, FRAME_OPERATE::NORMAL));
}

Frame UIEffectEditorParams::TrackData::GetFrameData(float time) const {
    // The time is rounded first, so 0.23 finds the key at 0.2. The result is null where the grid
    // time has no key.
    return _keyFrameDic.GetOr(RoundTime(time));
}

std::vector<Frame> UIEffectEditorParams::TrackData::GetFrameList() const {
    std::vector<Frame> frames;
    frames.reserve(_keyFrameDic.size());
    for (const auto& [key, frame] : _keyFrameDic) {
        frames.push_back(frame);
    }
    return frames;
}

// Scans every key, since the map is in insertion order and not sorted by time. The result has two
// entries, before and after. A key at the time itself is neither: with keys 0, 0.5 and 1, the time
// 0.5 gives those at 0 and 1.
std::vector<Frame> UIEffectEditorParams::TrackData::GetBeforeAfterFrameData(float time) const {
    Frame before;
    Frame after;
    float beforeKey = 0;
    float afterKey = 0;
    for (const auto& [key, frame] : _keyFrameDic) {
        // The null test accepts the first candidate, so the starting value 0 of `beforeKey` is
        // never compared with a real key.
        if (key < time && (!before || key > beforeKey)) {
            before = frame;
            beforeKey = key;
        }
        if (key > time && (!after || key < afterKey)) {
            after = frame;
            afterKey = key;
        }
    }
    return {before, after};
}

Frame UIEffectEditorParams::TrackData::GetInterpolation(float time, const Frame& before, const Frame& after) {
    // Null unless both frames exist, are in order, and the time lies strictly between them. This
    // also keeps the division below from dividing by zero.
    if (!before || !after || !(before->FrameTime() < after->FrameTime()) || !(time > before->FrameTime()) ||
        !(time < after->FrameTime())) {
        return nullptr;
    }
    // The share of the way from one key to the next: between 0.2 and 0.6, the time 0.3 gives 0.25.
    const float s = (time - before->FrameTime()) / (after->FrameTime() - before->FrameTime());
    auto frame = std::make_shared<KeyFrameData>(kNoKeyTime, FRAME_OPERATE::NORMAL);
    // A flag cannot be blended, so the object keeps the earlier key's activity until the later key
    // is reached.
    frame->IsActive = before->IsActive;
    frame->LocalPosition = Vector3::LerpUnclamped(before->LocalPosition, after->LocalPosition, s);
    // Component by component, with no wrap: from 350 to 10 degrees the turn runs back through 180.
    frame->LocalEulerAngles = Vector3::LerpUnclamped(before->LocalEulerAngles, after->LocalEulerAngles, s);
    frame->LocalScale = Vector3::LerpUnclamped(before->LocalScale, after->LocalScale, s);
    frame->GraphicColor = Color::LerpUnclamped(before->GraphicColor, after->GraphicColor, s);
    frame->CanvasGroupAlpha = Mathf::LerpUnclamped(before->CanvasGroupAlpha, after->CanvasGroupAlpha, s);
    frame->SizeDelta = Vector2::LerpUnclamped(before->SizeDelta, after->SizeDelta, s);
    return frame;
}

// Tries the key on the grid, then a blend of the neighbours, then the last key, which holds after
// the end. With keys 0.2 and 0.6, the time 0.24 rounds to 0.2 and returns that key unblended,
// while 0.26 rounds to 0.3, finds no key and blends with a share of 0.15. A returned key is the
// track's own frame, not a copy.
Frame UIEffectEditorParams::TrackData::Evaluate(float time, Handle<GameObject> object) const {
    if (Frame exact = GetFrameData(time)) {
        return exact;
    }
    const std::vector<Frame> around = GetBeforeAfterFrameData(time);
    if (around[0] && around[1]) {
        return GetInterpolation(time, around[0], around[1]);
    }
    if (around[0]) {
        return around[0];
    }
    // Before the first key, or with no keys at all, the object's present state is recorded, so
    // applying the result leaves the object as it is.
    auto current = std::make_shared<KeyFrameData>(kNoKeyTime, FRAME_OPERATE::NORMAL);
    current->Record(object);
    return current;
}

// Returns the group the object already has, or adds one if the alpha differs between keys. A track
// with fewer than two keys, or with the same alpha in all of them, adds none and gives null.
Handle<CanvasGroup> UIEffectEditorParams::TrackData::HandleCanvasGroupOfGo(Handle<GameObject> object) const {
    if (!object) {
        return nullptr;
    }
    if (const Handle<CanvasGroup> group = object->GetComponent<CanvasGroup>()) {
        return group;
    }
    if (_keyFrameDic.size() < 2) {
        return nullptr;
    }
    const float first = _keyFrameDic.begin()->second->CanvasGroupAlpha;
    for (const auto& [key, frame] : _keyFrameDic) {
        if (frame->CanvasGroupAlpha != first) {
            return object->AddComponent<CanvasGroup>();
        }
    }
    return nullptr;
}

void UIEffectEditorParams::TrackData::DeleteFrame(float time) {
    _keyFrameDic.erase(RoundTime(time));
}

// Overwrites an existing key only. `AddFrame` has to create the key first; otherwise an error is
// logged and nothing is recorded.
void UIEffectEditorParams::TrackData::RecordFrame(float time, Handle<GameObject> object) {
    if (const Frame frame = GetFrameData(time)) {
        frame->Record(object);
    } else {
        Log::Error(Concat("frame data is null, time: ", time));
    }
}

Frame UIEffectEditorParams::TrackData::GetBeforeFrameData(float time) const {
    return GetBeforeAfterFrameData(time)[0];
}

std::vector<Frame> UIEffectEditorParams::TrackData::GetFrameListFromTime(float startTime) const {
    std::vector<Frame> frames;
    for (const auto& [key, frame] : _keyFrameDic) {
        // Compares with the time as given, without rounding: 0.25 leaves out the key at 0.2,
        // although `GetFrameData` would find it for the same time.
        if (key >= startTime) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// Shifts the keys from `startTime` on. New times are rounded to the grid, so a step of 0.04 leaves
// a key at 0.2 where it was.
void UIEffectEditorParams::TrackData::BatchMoveFrame(float startTime, float stepTime) {
    const std::vector<Frame> moved = GetFrameListFromTime(startTime);
    // All moved frames are taken out before any goes back in. In a single pass over 0.1 and 0.2
    // with a step of 0.1, the first frame would land on 0.2, replace the second there and then be
    // erased itself. Erasing by `FrameTime` relies on the frame's time being its key.
    for (const Frame& frame : moved) {
        _keyFrameDic.erase(frame->FrameTime());
        frame->SetFrameTime(frame->FrameTime() + stepTime);
    }
    for (const Frame& frame : moved) {
        // A frame that lands on a key that did not move replaces it. Moved keys are added anew, so
        // they follow the unmoved ones in the map's order.
        _keyFrameDic.insert_or_assign(frame->FrameTime(), frame);
    }
}

// Descriptions.

void UIEffectEditorParams::Describe(ClassBuilder<UIEffectEditorParams>& type) {
    BRASK_ENUM(FRAME_OPERATE, NORMAL, COPY, CUT);
    BRASK_ENUM(EFFECT_PLAY_STATUS, STOP, PLAYING, PAUSE, LOADING);
    type.Field("TimelinePrecision", &TimelinePrecision, Scripted)
        .Field("EventConfigFileName", &EventConfigFileName, Scripted)
        .Field("OutputExtra", &OutputExtra, Scripted)
        .Property("TIME_DECIMAL", &TIME_DECIMAL, Scripted)
        .Property("OutputPath", &OutputPath, Scripted)
        .Property("EventConfigPath", &EventConfigPath, Scripted);
}

void UIEffectEditorParams::KeyFrameData::Describe(ClassBuilder<KeyFrameData>& type) {
    using Self = KeyFrameData;
    // Scripts reach the time in two ways: setting `FrameTime` rounds it to the grid, while
    // `_frameT` takes the value as it is. Neither moves the frame to another key in its track.
    type.Constructor<float, FRAME_OPERATE>()
        .Field("_frameT", &Self::_frameT, Scripted)
        .Property("FrameTime", &Self::FrameTime, &Self::SetFrameTime, Scripted)
        .Field("CreateType", &Self::CreateType, Scripted)
        .Field("LocalPosition", &Self::LocalPosition, Scripted)
        .Field("LocalEulerAngles", &Self::LocalEulerAngles, Scripted)
        .Field("LocalScale", &Self::LocalScale, Scripted)
        .Field("GraphicColor", &Self::GraphicColor, Scripted)
        .Field("IsActive", &Self::IsActive, Scripted)
        .Field("CanvasGroupAlpha", &Self::CanvasGroupAlpha, Scripted)
        .Field("SizeDelta", &Self::SizeDelta, Scripted)
        .Method("Record", &Self::Record, Scripted)
        .Method("Assign", &Self::Assign, Scripted)
        .Method("CopyFromMe", &Self::CopyFromMe, Scripted);
}

namespace {

/// Scripts ask a track for it, as they ask for its other frames.
Frame InterpolationOf(const TrackData&, float time, const Frame& before, const Frame& after) {
    return TrackData::GetInterpolation(time, before, after);
}

}  // namespace

void UIEffectEditorParams::TrackData::Describe(ClassBuilder<TrackData>& type) {
    using Self = TrackData;
    // Scripts also get the map itself, and keys they write there directly do not pass through the
    // rounding of `AddFrame`.
    type.Constructor<>()
        .Field("ObjectPath", &Self::ObjectPath, Scripted)
        .Field("_keyFrameDic", &Self::_keyFrameDic, Scripted)
        .Method("AddFrame", &Self::AddFrame, Scripted)
        .Method("GetFrameData", &Self::GetFrameData, Scripted)
        .Method("GetFrameList", &Self::GetFrameList, Scripted)
        .Method("GetBeforeAfterFrameData", &Self::GetBeforeAfterFrameData, Scripted)
        .Extension("GetInterpolation", &InterpolationOf, Scripted)
        .Method("HandleCanvasGroupOfGo", &Self::HandleCanvasGroupOfGo, Scripted)
        .Method("DeleteFrame", &Self::DeleteFrame, Scripted)
        .Method("RecordFrame", &Self::RecordFrame, Scripted)
        .Method("GetBeforeFrameData", &Self::GetBeforeFrameData, Scripted)
        .Method("GetFrameListFromTime", &Self::GetFrameListFromTime, Scripted)
        .Method("BatchMoveFrame", &Self::BatchMoveFrame, Scripted);
}
