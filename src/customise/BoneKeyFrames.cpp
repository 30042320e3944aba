/*
 * Keeps a bone's key frames as lists per channel that can be emptied and sorted, and registers
 * these classes with the engine. A bone holds its key frames through a shared pointer that Refresh
 * replaces.
 */
#include "customise/BoneKeyFrames.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Transform.h"

using namespace engine;

void KeyFrameData::Clear() {
    for (std::vector<DataStruct>& channel : frameDatas) {
        channel = {};
    }
}

void KeyFrameData::Sort() {
    for (std::vector<DataStruct>& channel : frameDatas) {
        // The sort is stable, so key frames with equal source values keep their order: sources
        // 0.5, -1, 0.5 become -1 and then the two 0.5 entries as they stood.
        std::ranges::stable_sort(channel, {}, &DataStruct::sourceValue);
    }
}

void KeyFrameData::ClearListFloat(std::vector<float>* list) {
    if (list) {
        list->clear();
    }
}

// Starts with its own empty data object, so the pointer is non-null until Refresh is given null.
BoneKeyFrame::BoneKeyFrame(Handle<Transform> target, const KeyFrameData& /*data*/, std::string name)
    : targetName(std::move(name)), target(target), perTagetdata(std::make_shared<KeyFrameData>()) {}

std::shared_ptr<KeyFrameData> LoadBoneKeyFrames::GetKeyFrames(const std::string& path, const std::string& fileName) {
    if (!Resources::Load<TextAsset>(path + "/" + fileName)) {
        Debugger::Log("there is no file");
    }
    return nullptr;
}

void KeyFrameData::Describe(ClassBuilder<KeyFrameData>&) {}

void BoneKeyFrame::Describe(ClassBuilder<BoneKeyFrame>&) {}

void BoneCtrlParentTool::Describe(ClassBuilder<BoneCtrlParentTool>& type) {
    type.Field("symmetryParent", &BoneCtrlParentTool::symmetryParent, Saved);
}

void LoadBoneKeyFrames::Describe(ClassBuilder<LoadBoneKeyFrames>&) {}
