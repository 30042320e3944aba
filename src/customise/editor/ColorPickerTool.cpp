/*
 * Keeps one picker screen in static members and forwards requests to it. LoadColorPickerObj
 * creates and hides the screen, Refresh aims it at a colour, and EnableColorPicker shows it;
 * Refresh does not show it by itself. The show and hide calls do nothing before loading, whereas
 * Refresh throws.
 */
#include "customise/editor/ColorPickerTool.h"

#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/editor/ColorPicker.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/TextureButton.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// The picker screen holds the picker first and its close button second.
constexpr int kPickerChild = 0;
constexpr int kCloseChild = 1;

// Throws rather than returning an empty handle, so callers can use the result directly.
Handle<GameObject> ChildOf(const Handle<GameObject>& parent, int index) {
    const Handle<Transform> transform = parent->GetTransform();
    if (transform->ChildCount() <= index) {
        throw std::runtime_error("ColorPickerTool.LoadColorPickerObj: the picker screen has no child " +
                                 std::to_string(index));
    }
    return transform->GetChild(index)->GetGameObject();
}

}  // namespace

void ColorPickerTool::LoadColorPickerObj(Handle<Canvas> canvas, Handle<GameObject> morphUI) {
    if (!canvas) {
        throw std::invalid_argument("ColorPickerTool.LoadColorPickerObj: give the editor's canvas");
    }
    // An empty handle is accepted here; Close then only hides the picker.
    _morphUI = morphUI;
    cpObj = AssetsManager::GetAsset(AssetsManager::AssetsType::COLORPICKER, canvas->GetTransform());
    if (!cpObj) {
        throw std::runtime_error("ColorPickerTool.LoadColorPickerObj: the picker template did not load");
    }
    colorPicker = ChildOf(cpObj, kPickerChild)->GetComponent<ColorPicker>();
    if (!colorPicker) {
        throw std::runtime_error("ColorPickerTool.LoadColorPickerObj: the picker screen's first child has no picker");
    }
    colorPicker->makeupOrHairColorName = "_Color";
    // Has to be set before Init, which copies it as the current point. Its x of -0.5 means no
    // saturation, and its y of -0.1 gives a value share of 0.4, so the blend is a grey of 0.4 for
    // any hue.
    colorPicker->originPos = kOriginPos;
    colorPicker->Init();
    closeBtn = ChildOf(cpObj, kCloseChild)->GetComponent<TextureButton>();
    // Unlike the picker, the button component is optional, though the child that would carry it
    // must exist. The handler is bound to the button's life, as this class has only static members
    // and no object to bind to.
    if (closeBtn) {
        closeBtn->onTabSelected += Bind(closeBtn, &ColorPickerTool::Close);
    }
    cpObj->SetActive(false);
}

void ColorPickerTool::Refresh(const std::string& colorName, std::shared_ptr<ResultData> resultData, float hue,
                              Vector2 sv, int colorIndex) {
    if (!colorPicker) {
        throw std::logic_error("ColorPickerTool.Refresh: the picker is not loaded; call LoadColorPickerObj first");
    }
    colorPicker->Refresh(colorName, std::move(resultData), hue, sv, colorIndex);
}

void ColorPickerTool::EnableColorPicker() {
    if (cpObj) {
        cpObj->SetActive(true);
    }
}

void ColorPickerTool::DisableColorPicker() {
    if (cpObj) {
        cpObj->SetActive(false);
    }
}

// Ends a visit to the picker by showing the morphing screen again and then hiding the picker. The
// colour and record stay as they were last set, since nothing is rolled back.
void ColorPickerTool::Close() {
    if (_morphUI) {
        _morphUI->SetActive(true);
    }
    DisableColorPicker();
}

void ColorPickerTool::Describe(ClassBuilder<ColorPickerTool>& type) {
    type.Field("cpObj", &cpObj, Scripted)
        .Field("colorPicker", &colorPicker, Scripted)
        .Field("closeBtn", &closeBtn, Scripted)
        .Field("_morphUI", &_morphUI, Scripted)
        .Method("LoadColorPickerObj", &LoadColorPickerObj, Scripted)
        .Method("Refresh", &Refresh, Scripted)
        .Method("EnableColorPicker", &EnableColorPicker, Scripted)
        .Method("DisableColorPicker", &DisableColorPicker, Scripted)
        .Method("Close", &Close, Scripted);
}

}  // namespace CharacterCustomize
