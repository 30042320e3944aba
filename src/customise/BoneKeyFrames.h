#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "customise/KneadFaceConfigManager.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

/// The key frames of one bone, channel by channel, as the face editor's tools keep them.
class KeyFrameData {
    BRASK_CLASS(KeyFrameData)

public:
    static constexpr size_t kChannels = 9;

    KeyFrameData() { Clear(); }

    void Clear();
    /// Each channel's key frames by ascending source value.
    void Sort();
    static void ClearListFloat(std::vector<float>* list);
    void InitListFloat() {}
    void InitTargetData() {}

    std::array<std::vector<DataStruct>, kChannels> frameDatas;
};

/// A bone with its rest and current pose and its key frames.
class BoneKeyFrame {
    BRASK_CLASS(BoneKeyFrame)

public:
    /// The data is not kept: the bone starts with empty key frames.
    BoneKeyFrame(engine::Handle<engine::Transform> target, const KeyFrameData& data, std::string name);

    void Refresh(std::shared_ptr<KeyFrameData> data) { perTagetdata = std::move(data); }

    std::string targetName;
    engine::Handle<engine::Transform> target;
    engine::Vector3 originPos;
    engine::Vector3 originAngle;
    engine::Vector3 originScale;
    engine::Vector3 currentPos;
    engine::Vector3 currentAngle;
    engine::Vector3 currentScale;
    std::shared_ptr<KeyFrameData> perTagetdata;
};

/// Marks a rig group's mirrored partner.
class BoneCtrlParentTool : public engine::Behaviour {
    BRASK_CLASS(BoneCtrlParentTool, engine::Behaviour)

public:
    engine::Handle<engine::Transform> symmetryParent;
};

/// Finds no key frames: it only tells when the text resource it is given is missing.
class LoadBoneKeyFrames {
    BRASK_CLASS(LoadBoneKeyFrames)

public:
    static std::shared_ptr<KeyFrameData> GetKeyFrames(const std::string& path, const std::string& fileName);
};
