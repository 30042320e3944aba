#include "customise/editor/CCManager.h"

#include <exception>

#include "core/Debugger.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/SwitchScene.h"
#include "engine/canvas/Canvas.h"
#include "render/post/core/PostProcessVolume.h"

namespace CharacterCustomize {

using namespace engine;

void CCManager::Start() {
    OriginModelData::isDemo = true;
    OriginModelData::Init();
    if (!LoadMorphData()) {
        return;
    }
    SwitchScene::_currentPostProcessVolume = postProcessVolume;
}

bool CCManager::LoadMorphData() {
    try {
        MorphData::GetMorphData();
        if (!MorphData::ParseData()) {
            Debugger::LogError("The face editor stops at its start: the bone table CSV/CCData cannot be loaded");
            return false;
        }
    } catch (const std::exception& error) {
        Debugger::LogError("The face editor stops at its start: {0}", std::string(error.what()));
        return false;
    }
    return true;
}

void CCManager::Describe(ClassBuilder<CCManager>& type) {
    type.Field("canvas", &CCManager::canvas, Saved | Scripted)
        .Field("cameraControl", &CCManager::cameraControl, Saved | Scripted)
        .Field("postProcessVolume", &CCManager::postProcessVolume, Saved | Scripted);
}

}  // namespace CharacterCustomize
