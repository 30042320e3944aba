/*
 * Starts the face editor in fixed stages and takes it down again. `Start` readies the model data,
 * builds the screens, loads the bone data and then builds the content that needs both; a stage
 * that fails by exception logs it, and the later ones are skipped. `OnDestroy` releases the two
 * builders and the global environment map, and copes with a start that stopped halfway.
 */
#include "customise/editor/CCManager.h"

#include <algorithm>
#include <exception>

#include "core/Debugger.h"
#include "customise/editor/BaseConstructBuilder.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/MorphCategoryBuilder.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/SwitchScene.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "render/post/core/PostProcessVolume.h"

namespace CharacterCustomize {

using namespace engine;

void CCManager::Start() {
    OriginModelData::isDemo = true;
    // `Init` runs with `isDemo` already true, so the two lines must keep their order.
    OriginModelData::Init();
    // The `||` stops at the first failure: without screens the morph data is not loaded. If only
    // the data fails, the screens already built stay in `_constructBuilder`.
    if (!BuildScreens() || !LoadMorphData()) {
        return;
    }
    SwitchScene::_currentPostProcessVolume = postProcessVolume;
    BuildEditor();
}

void CCManager::OnDestroy() {
    // The category builder and the screen builder hold each other.
    if (_constructBuilder) {
        _constructBuilder->builder.reset();
    }
    // Reference counts cannot free a cycle, so the link between the builders is cut before these
    // pointers are dropped.
    _morphCategoryBuilder.reset();
    _constructBuilder.reset();
    // The environment map is the editor's own: once it goes, characters elsewhere reflect their own scene again.
    const ShaderName map = "_EnvironmentMap";
    // The global map is cleared only if it is one of the editor's textures. A map that something
    // else has set since is left alone.
    if (std::ranges::find(SwitchScene::_environmentTex, Shader::Globals().GetTexture(map)) !=
        SwitchScene::_environmentTex.end()) {
        Shader::Globals().SetTexture(map, nullptr);
    }
}

bool CCManager::BuildScreens() {
    try {
        _constructBuilder = std::make_shared<BaseConstructBuilder>(canvas, cameraControl);
    } catch (const std::exception& error) {
        Debugger::LogError("The face editor stops at its start: its screens cannot be built: {0}",
                           std::string(error.what()));
        return false;
    }
    return true;
}

void CCManager::BuildEditor() {
    try {
        _morphCategoryBuilder = std::make_shared<MorphCategoryBuilder>(_constructBuilder);
        // The back link must be in place before `BuildAfterContent` runs. After an exception, the
        // pointers set so far remain for `OnDestroy` to release.
        _constructBuilder->builder = _morphCategoryBuilder;
        _constructBuilder->BuildAfterContent();
    } catch (const std::exception& error) {
        Debugger::LogError("The face editor stops at its start: {0}", std::string(error.what()));
    }
}

bool CCManager::LoadMorphData() {
    try {
        MorphData::GetMorphData();
        // Failure can come as false or as an exception; both end as a logged false, so `Start` has
        // one case to handle.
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
    // The three scene references are also marked `Saved`; the two builders are not, as `Start`
    // creates them anew.
    type.Field("canvas", &CCManager::canvas, Saved | Scripted)
        .Field("cameraControl", &CCManager::cameraControl, Saved | Scripted)
        .Field("postProcessVolume", &CCManager::postProcessVolume, Saved | Scripted)
        .Field("_morphCategoryBuilder", &CCManager::_morphCategoryBuilder, Scripted)
        .Field("_constructBuilder", &CCManager::_constructBuilder, Scripted);
}

}  // namespace CharacterCustomize
