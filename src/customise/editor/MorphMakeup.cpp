/*
 * Lets the user dress one makeup layer through a texture grid, sliders and a colour button, and
 * writes the choices to the face's renderers as material properties. A control calls its change
 * method, which converts the value and hands it to Write; Write applies it to the renderers and
 * remembers the latest value of each name, so that Refresh can apply them again. The items share
 * one property block in OriginModelData, so it is refilled from each renderer before use. Colours
 * go to ColorPickerTool instead, with the item's shared result record.
 */
#include "customise/editor/MorphMakeup.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include <array>
#include <stdexcept>

#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/FaceMakeup.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ColorPickerTool.h"
#include "customise/editor/ItemGrid.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/content/Resources.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr const char* kDefaultButtonName = "默认妆容";

// Where the panel templates keep their parts.
constexpr std::array kGridPath{0, 0, 0};
constexpr std::array kSliderAreaPath{0, 1, 0};
// The colour button is the first child of the slider area, so this is the slider path with one
// more 0.
constexpr std::array kColorButtonPath{0, 1, 0, 0};

// Mind the order: value, then maximum, then minimum. The applique size {-4, 4, -10} starts at -4
// on a range from -10 to 4.
struct SliderSetup {
    float value;
    float maximum;
    float minimum;
};

// Applique: density, offset x, offset y, size, rotation.
constexpr std::array<SliderSetup, 5> kApplique{{{5, 10, 0}, {0, 10, -10}, {0, 10, -10}, {-4, 4, -10}, {0, 10, 0}}};
// Lip: density, wetness, shine.
constexpr std::array<SliderSetup, 3> kLip{{{5, 10, 0}, {8, 10, 0}, {15, 15, 0}}};
// Iris: density, range.
constexpr std::array<SliderSetup, 2> kIris{{{5, 10, 0}, {5, 10, 0}}};
constexpr SliderSetup kDensity{5, 10, 0};

// Ends of the iris range: slider 0 gives -0.1, slider 5 gives 0 and slider 10 gives 0.1.
constexpr float kIrisRangeMin = -0.1f;
constexpr float kIrisRangeMax = 0.1f;

// The skin tones of a "Skin" item, as 8-bit red, green, blue and alpha.
constexpr std::array<std::array<int, 4>, 12> kSkinColors{{{255, 248, 247, 255},
                                                          {255, 243, 249, 255},
                                                          {255, 241, 233, 255},
                                                          {252, 243, 255, 255},
                                                          {249, 252, 255, 255},
                                                          {231, 222, 220, 255},
                                                          {243, 226, 234, 255},
                                                          {243, 229, 226, 255},
                                                          {238, 222, 220, 255},
                                                          {232, 238, 243, 255},
                                                          {224, 207, 203, 255},
                                                          {217, 209, 202, 255}}};

// Each renderer's own values first, so that a property written for one layer leaves the others' in place.
template <class Set>
void WriteProperties(const std::vector<Handle<SkinnedMeshRenderer>>& renderers, const Set& set) {
    // Created at the first write and then shared by the items, so its contents mean nothing
    // between two calls.
    if (!OriginModelData::_block) {
        OriginModelData::_block = std::make_shared<MaterialPropertyBlock>();
    }
    MaterialPropertyBlock& block = *OriginModelData::_block;
    for (const Handle<SkinnedMeshRenderer>& renderer : renderers) {
        // A renderer can be an empty handle, for instance the face's while no model is set, and is
        // passed over.
        if (!renderer) {
            continue;
        }
        renderer->GetPropertyBlock(block);
        set(block);
        renderer->SetPropertyBlock(block);
    }
}

// Picks the block's setter from the type held in the variant. Whatever is neither a float nor a
// Vector4 falls to the texture branch, so a new kind of value needs a branch of its own before it.
template <class Value>
void SetProperty(MaterialPropertyBlock& block, const std::string& name, const Value& value) {
    std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, float>) {
                block.SetFloat(name, held);
            } else if constexpr (std::is_same_v<Held, Vector4>) {
                block.SetVector(name, held);
            } else {
                block.SetTexture(name, held);
            }
        },
        value);
}

// Maps a slider of 0 to 10 onto 0.2 to 1, so the layer stays partly visible at the lowest setting.
// Slider 5 gives 5 * 0.1 * 0.8 + 0.2 = 0.6.
float Density(float sliderValue) {
    return sliderValue * 0.1f * 0.8f + 0.2f;
}

std::string VectorText(const Vector4& v) {
    return Format("({0}, {1}, {2}, {3})", v.x, v.y, v.z, v.w);
}

// Walks down from the root, one child index a step. The error names the object at which the path
// ended, so a changed panel template can be traced to its level.
template <size_t N>
Handle<Transform> ChildAt(const Handle<GameObject>& root, const std::array<int, N>& path, const std::string& item) {
    Handle<Transform> at = root->GetTransform();
    for (const int index : path) {
        if (at->ChildCount() <= index) {
            throw std::runtime_error("MorphMakeup " + item + ": the panel template lacks child " +
                                     std::to_string(index) + " of " + at->GetGameObject()->Name());
        }
        at = at->GetChild(index);
    }
    return at;
}

// Setting the value raises no change event, so a family whose starting values must reach the
// shader calls its change method itself.
void Setup(Slider& slider, const SliderSetup& setup) {
    slider.SetValueWithoutNotify(setup.value);
    slider.SetMaxValue(setup.maximum);
    slider.SetMinValue(setup.minimum);
}

// The catalogue's number is cast straight to the enum, so the two must be numbered alike. A key
// without an entry throws, since no panel could be chosen for it.
AssetsManager::MakeupAssetsType TemplateKind(const std::string& name) {
    const auto found = MakeupData::makeupAssetType.find(name);
    if (found == MakeupData::makeupAssetType.end()) {
        throw std::out_of_range("MorphMakeup: the makeup catalogue has no panel kind for " + name);
    }
    return static_cast<AssetsManager::MakeupAssetsType>(found->second);
}

}  // namespace

// The order matters: building the grid already presses the first texture, and ChangeTex then uses
// the category, the shader names and the result record. These are therefore set before any scene
// object is made.
MorphMakeup::MorphMakeup(const std::string& name, std::shared_ptr<MorphField> morphField, Handle<GameObject> morphUI)
    : _name(name), _morphUI(morphUI), _morphField(morphField) {
    if (!morphField) {
        throw std::invalid_argument("MorphMakeup: the item " + name + " needs its field");
    }
    _category = morphField->name();
    // For "Iris" this gives "_IrisTex", "_IrisTex_ST", "_IrisDensity" and "_Iris_Color". The
    // shader must declare the same names, so a new key also needs matching shader properties.
    _texNameInShader = "_" + name + "Tex";
    _texUVSTName = _texNameInShader + "_ST";
    _texDensity = "_" + name + "Density";
    _makeupColorName = "_" + name + "_Color";
    _selectedTexIndex = 0;
    _makeupResultData = std::make_shared<ResultData>();
    _makeupResultData->index = 0;
    _makeupResultData->hue = 0;
    // Only where the picker's point starts differs by item; Preset overwrites both hue and point.
    if (name == "Eyebrow" || name == "Eyelash") {
        _makeupResultData->sv = Vector2(0.5f, -0.5f);
    } else if (name == "Iris") {
        _makeupResultData->sv = Vector2(-0.5f, 0.5f);
    } else {
        _makeupResultData->sv = Vector2(0.5f, 0.5f);
    }

    const Handle<GameObject> selectPanel = morphField->panelSelectObj();
    _btnObj = AssetsManager::GetAsset(AssetsManager::AssetsType::CIRCLEBTN, selectPanel->GetTransform());
    const AssetsManager::MakeupAssetsType kind = TemplateKind(name);
    _controlObj = AssetsManager::GetMakeupAssets(kind, morphField->panelControlObj()->GetTransform());
    if (!_btnObj || !_controlObj) {
        throw std::runtime_error("MorphMakeup " + name + ": the button or panel template did not load");
    }
    _controlObj->SetActive(false);

    const Handle<CircleScrollTab> scrollTab = _btnObj->AddComponent<CircleScrollTab>();
    scrollTab->circleScrollGroup = selectPanel->GetComponent<CircleScrollGroup>();
    scrollTab->Init(true);
    // A key that the catalogue does not translate is labelled with the key itself.
    const auto label = MakeupData::makeupItemsESToCH.find(name);
    UIControllor::ReNameUIElement(_btnObj, name + "Btn",
                                  label != MakeupData::makeupItemsESToCH.end() ? label->second : name);
    UIControllor::ReNameUIElement(_controlObj, name + "Control");
    // Group and content are set before Init, as for the hair item.
    const Handle<TabButton> tab = _btnObj->GetOrAddComponent<TabButton>();
    tab->tabGroup = morphField->tabGroup();
    tab->contentObj = _controlObj;
    tab->Init();

    // The grid comes before the sliders. Pressing the first texture writes the starting scale and
    // offset, and for an applique the slider step then replaces them with values worked out from
    // its sliders.
    BuildTextureGrid(ChildAt(_controlObj, kGridPath, _name)->GetGameObject());
    // The panel kind decides which sliders are expected. A kind added to the enum needs a case
    // here, or its panel keeps unwired sliders and an unwired colour button.
    switch (kind) {
        case AssetsManager::MakeupAssetsType::APPLIQUE:
            BuildSliders(Family::Applique);
            break;
        case AssetsManager::MakeupAssetsType::LIP:
            BuildSliders(Family::Lip);
            break;
        case AssetsManager::MakeupAssetsType::IRIS:
            BuildSliders(Family::Iris);
            break;
        case AssetsManager::MakeupAssetsType::COMMON:
            BuildSliders(Family::Common);
            break;
    }
}

// Brows, lashes and irises have renderers of their own; any other item is drawn on the face's. The
// handles are read from OriginModelData at each call, so a replaced model is picked up.
std::vector<Handle<SkinnedMeshRenderer>> MorphMakeup::Targets() const {
    if (_name == "Eyebrow") {
        return OriginModelData::_browSMR;
    }
    if (_name == "Eyelash") {
        return OriginModelData::_eyeLashSMR;
    }
    if (_name == "Iris") {
        return OriginModelData::_eyeSMR;
    }
    return {OriginModelData::_skinnedMeshRenderer};
}

// The folder is made from the field's and the item's names: an item "Iris" in a field "Eye" would
// load "MakeupTex/Eye/Iris". The order of the result sets the texture index that buttons, presets
// and GetResult use.
void MorphMakeup::LoadTextures() {
    _objs = Resources::LoadAll("MakeupTex/" + _category + "/" + _name, &ClassOf<Texture2D>());
}

void MorphMakeup::BuildTextureGrid(Handle<GameObject> parent) {
    LoadTextures();
    const int n = static_cast<int>(_objs.size());
    if (static_cast<int>(_buttonObjs.size()) < n) {
        _buttonObjs.resize(n);
    }
    for (int i = 0; i < n; ++i) {
        const std::string texName = _objs[i]->Name();
        // Only an empty slot gets a button and a handler, so a slot is never bound twice.
        if (!_buttonObjs[i]) {
            _buttonObjs[i] = AssetsManager::GetAsset(AssetsManager::AssetsType::TEXBTN, parent->GetTransform());
            UIControllor::ReNameUIElement(_buttonObjs[i], texName, texName);
            const Handle<TextureButton> button = _buttonObjs[i]->GetOrAddComponent<TextureButton>();
            // Name and index are copied into the handler, so the button goes on working after
            // LoadTextures has replaced `_objs`.
            button->onTabSelected += Bind(this, [this, texName, i] { ChangeTex(texName, i); });
        }
        // Pressed as soon as its handler is bound, so the item starts with texture 0 on the model.
        // A folder without textures presses nothing and leaves `_selectedTex` as it was.
        if (i == 0) {
            PressTexture(0);
        }
    }
    ItemGrid::Fit(parent, n);
    // This button lives in the same grid but outside `_buttonObjs`, so it has no texture index and
    // a preset cannot choose it.
    if (!_buttonDefault) {
        _buttonDefault = AssetsManager::GetAsset(AssetsManager::AssetsType::TEXBTN, parent->GetTransform());
        UIControllor::ReNameUIElement(_buttonDefault, kDefaultButtonName, kDefaultButtonName);
        _buttonDefault->GetOrAddComponent<TextureButton>()->onTabSelected +=
            Bind(this, &MorphMakeup::ChangeTexToDefault);
    }
}

// Raises the button's own event instead of calling ChangeTex, so a preset does the same as a
// click. The index is not checked here: BuildTextureGrid passes 0 once that button exists, and
// Preset tests it first.
void MorphMakeup::PressTexture(int index) {
    const Handle<TextureButton> button = _buttonObjs[index]->GetComponent<TextureButton>();
    if (button) {
        button->onTabSelected();
    }
}

// The handler reads the record when pressed, so the picker opens on the colour last stored there.
void MorphMakeup::WireColorButton() {
    _colorPickerBtn = ChildAt(_controlObj, kColorButtonPath, _name)->GetGameObject()->GetComponent<TextureButton>();
    if (!_colorPickerBtn) {
        throw std::runtime_error("MorphMakeup " + _name + ": the panel's colour button is no press button");
    }
    _colorPickerBtn->onTabSelected +=
        Bind(this, [this] { OpenColorPicker(_makeupColorName, _makeupResultData->hue, _makeupResultData->sv); });
}

// A slider's meaning comes from its position among those found under the area, in the order of the
// setup tables, so reordering the template swaps their effects. Too few sliders throw; extra ones
// are kept without a handler, and GetResult reports them too.
void MorphMakeup::BuildSliders(Family family) {
    const Handle<GameObject> area = ChildAt(_controlObj, kSliderAreaPath, _name)->GetGameObject();
    _makeupSliders.clear();
    for (const Handle<Slider>& slider : area->GetComponentsInChildren<Slider>(true)) {
        _makeupSliders.push_back(slider);
    }
    const size_t needed = family == Family::Applique ? kApplique.size()
                          : family == Family::Lip    ? kLip.size()
                          : family == Family::Iris   ? kIris.size()
                                                     : 1;
    if (_makeupSliders.size() < needed) {
        throw std::runtime_error(Format("MorphMakeup {0}: the panel has {1} sliders, and the item needs {2}", _name,
                                        _makeupSliders.size(), needed));
    }
    switch (family) {
        case Family::Applique:
            // All five sliders share one handler that reads the whole set, because the offset
            // depends on the size as well as on the two shifts.
            for (size_t k = 0; k < kApplique.size(); ++k) {
                Setup(*_makeupSliders[k], kApplique[k]);
                _makeupSliders[k]->onValueChanged +=
                    Bind(this, [this](float) { AppliqueSliderChange(_makeupSliders); });
            }
            WireColorButton();
            // GetResult reports this colour in its last three places.
            _selectedColor = Color::Red();
            // Setup raised no event, so the starting density, placement and rotation are written
            // here.
            AppliqueSliderChange(_makeupSliders);
            break;
        case Family::Lip: {
            Setup(*_makeupSliders[0], kLip[0]);
            // The handler keeps the slider and asks it for its value, which lets it share
            // MakeupDensitySliderChange with callers that pass a slider.
            const Handle<Slider> density = _makeupSliders[0];
            density->onValueChanged += Bind(this, [this, density](float) { MakeupDensitySliderChange(density); });
            Setup(*_makeupSliders[1], kLip[1]);
            _makeupSliders[1]->onValueChanged += Bind(this, &MorphMakeup::LipWetnessSliderChange);
            Setup(*_makeupSliders[2], kLip[2]);
            _makeupSliders[2]->onValueChanged += Bind(this, &MorphMakeup::LipShinnySliderChange);
            WireColorButton();
            break;
        }
        case Family::Iris: {
            Setup(*_makeupSliders[0], kIris[0]);
            const Handle<Slider> density = _makeupSliders[0];
            density->onValueChanged += Bind(this, [this, density](float) { MakeupDensitySliderChange(density); });
            Setup(*_makeupSliders[1], kIris[1]);
            _makeupSliders[1]->onValueChanged += Bind(this, &MorphMakeup::IrisRangeSliderChange);
            WireColorButton();
            break;
        }
        case Family::Common: {
            Setup(*_makeupSliders[0], kDensity);
            const Handle<Slider> density = _makeupSliders[0];
            density->onValueChanged += Bind(this, [this, density](float) { MakeupDensitySliderChange(density); });
            WireColorButton();
            // Writes the starting density, slider 5 or 0.6 in the shader, as Setup raised no
            // event.
            MakeupDensitySliderChange(density);
            break;
        }
    }
}

void MorphMakeup::ChangeTex(const std::string& texName, int texIndex) {
    // Held until the new texture has been written. Destroying it sooner would leave the renderers,
    // and the list that Refresh replays, with a dead texture.
    const Handle<Texture2D> previous = _selectedTex;
    _selectedTex = AssetsManager::GetMakeupTex(_category, _name, texName);
    _selectedTexIndex = texIndex;
    _makeupResultData->index = texIndex;
    const Handle<Texture> texture(_selectedTex.Id());
    // Scale and offset travel with the texture, so an applique keeps its place when its picture
    // changes.
    Write(Where::Layer, {{_texNameInShader, texture}, {_texUVSTName, _texUVST}});
    // Each choice loads a copy of the texture; the one that no renderer shows any more goes.
    if (previous && previous != _selectedTex) {
        // If the loader returns the same texture again, it is still on show and is left alone.
        Destroy(previous.Get());
    }
    Debugger::LogError(_category + "里的" + _name + " 选择的贴图为  " + texName);
    Debugger::LogError("texNameInShader:  " + _texNameInShader + "   texUVName  : " + VectorText(_texUVST));
}

// Black is written to the layer but not stored in `_selectedTex`. ChangeTex destroys the texture
// stored there, and the engine's own black texture must not go that way.
void MorphMakeup::ChangeTexToDefault() {
    const Handle<Texture> black(&Texture2D::BlackTexture());
    Write(Where::Layer, {{_texNameInShader, black}, {_texUVSTName, _texUVST}});
}

void MorphMakeup::MakeupDensitySliderChange(Handle<Slider> slider) {
    if (!slider) {
        return;
    }
    Write(Where::Layer, {{_texDensity, Density(slider->GetValue())}});
}

// Expects density, horizontal shift, vertical shift, size and rotation, in that order. A missing
// handle counts as 0, while a list shorter than five is refused.
void MorphMakeup::AppliqueSliderChange(const std::vector<Handle<Slider>>& sliders) {
    if (sliders.size() < kApplique.size()) {
        throw std::invalid_argument("MorphMakeup.AppliqueSliderChange: give the applique's five sliders");
    }
    std::array<float, 5> s{};
    for (size_t k = 0; k < s.size(); ++k) {
        s[k] = sliders[k] ? sliders[k]->GetValue() : 0;
    }
    Write(Where::Face, {{_texDensity, Density(s[0])}});
    // This equals 7 - s[3]: the starting -4 gives 11, and the ends -10 and 4 give 17 and 3. It
    // multiplies the UVs, so a smaller number draws a larger picture.
    const float size = 2 - (s[3] - 5);
    const float ox = s[1] * -0.02f;
    const float oy = s[2] * -0.02f;
    // a and b are the UV point where the picture's centre lands. With the shift slider at 5, ox is
    // -0.1 and a is 0.6.
    const float a = 0.5f - ox;
    const float b = 0.5f - oy;
    // The offset keeps that point fixed while the size changes. For a = 0.6, ox = -0.1 and size 11
    // it is -0.1 + 0.6 - 6.6 = -6.1, and 11 * 0.6 - 6.1 = 0.5, the middle of the texture. Kept in
    // a member because ChangeTex sends it again with each new texture.
    _texUVST = Vector4(size, size, ox + (a - size * a), oy + (b - size * b));
    const float rotation = s[4] * kRotationStep;
    Write(Where::Face, {{"_Rotate", rotation}, {_texUVSTName, _texUVST}});
    Debugger::LogError(Format("AppliqueSliderChange _texUVSTName {0} _Rotate {1}", _texUVSTName, rotation));
}

// Scales the slider's 0 to 10 down to 0 to 1; the starting 8 would give 0.8.
void MorphMakeup::LipWetnessSliderChange(float value) {
    Write(Where::Face, {{"_LipGlosspow", value * 0.1f}});
    Debugger::LogError(Format("LipWetnessSliderChange _LipGlosspow {0}", value));
}

// Passed on unscaled, unlike the wetness, so the shader sees the slider's own 0 to 15.
void MorphMakeup::LipShinnySliderChange(float value) {
    Write(Where::Face, {{"_ShinneyPow", value}});
    Debugger::LogError(Format("LipShinnySliderChange _ShinneyPow {0}", value));
}

void MorphMakeup::IrisRangeSliderChange(float value) {
    // A tenth of the slider is the blend factor, so 7.5 gives 0.75 and a range of 0.05.
    const float range = Mathf::Lerp(kIrisRangeMin, kIrisRangeMax, value * 0.1f);
    Write(Where::Eyes, {{"_Range", range}});
    Debugger::LogError(Format("IrisRangeSliderChange _Range {0}", range));
}

// Hides the morphing screen, loads the picker, then enables it. The last argument of Refresh is
// the colour's number, 0 here because a makeup item has a single colour.
void MorphMakeup::OpenColorPicker(const std::string& colorName, float hue, Vector2 sv) {
    Debugger::LogError("OpenColorPicker " + colorName);
    if (_morphUI) {
        _morphUI->SetActive(false);
    }
    ColorPickerTool::Refresh(colorName, _makeupResultData, hue, sv, 0);
    ColorPickerTool::EnableColorPicker();
}

void MorphMakeup::SkinColorSliderChange(float value) {
    Write(Where::Face, {{"_SkinColorScale", value * 0.1f}});
    Debugger::LogError(Format("SkinColorSliderChange _SkinColorScale {0}", value));
}

// Chooses one of the twelve tones, 0 to 11; another index is logged and then ignored.
void MorphMakeup::ChangeSkinColor(int i) {
    Log::Info(Format("{0}", kSkinColors.size()));
    Log::Info(Format("{0}", i));
    if (i < 0 || i >= static_cast<int>(kSkinColors.size())) {
        return;
    }
    const std::array<int, 4>& bytes = kSkinColors[i];
    // The table holds bytes while the shader colour runs from 0 to 1, so 255 becomes 1 and 217
    // about 0.85.
    const Color color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
    const std::vector<Handle<SkinnedMeshRenderer>> face{OriginModelData::_skinnedMeshRenderer};
    // Calls WriteProperties directly, as SetProperty has no branch for a colour.
    WriteProperties(face, [&](MaterialPropertyBlock& block) { block.SetColor("_SkinColor", color); });
    Log::Info(Format("({0}, {1}, {2}, {3})", color.r, color.g, color.b, color.a));
}

void MorphMakeup::LoadMakeupTexture(const std::string& /*category*/, const std::string& /*field*/,
                                    const std::string& /*texName*/) {}

// Uses `hue` and `sv` and leaves the record unused, the reverse of the hair item. The colour is
// applied before the index is tested, so a preset with an unknown texture still changes the
// colour.
void MorphMakeup::Preset(int texOrHairIndex, float hue, Vector2 sv, std::shared_ptr<ResultData> /*resultData*/) {
    _makeupResultData->hue = hue;
    _makeupResultData->sv = sv;
    ColorPickerTool::Refresh(_makeupColorName, _makeupResultData, hue, sv, 0);
    // The index comes from files that the user's saves extend: one that names no texture keeps the current one.
    if (texOrHairIndex < 0 || texOrHairIndex >= static_cast<int>(_buttonObjs.size()) || !_buttonObjs[texOrHairIndex]) {
        Debugger::LogError(
            Format("MorphMakeup {0}: the preset's texture {1} is not one of the item's {2}; the "
                   "texture stays",
                   _name, texOrHairIndex, _buttonObjs.size()));
        return;
    }
    // Going through the button makes ChangeTex update the texture, the selected index and the
    // record's index together.
    PressTexture(texOrHairIndex);
}

// Reads the texture list again and puts the remembered properties back on the renderers. Buttons,
// sliders and the chosen texture stay as they are.
void MorphMakeup::Refresh() {
    LoadTextures();
    WriteAgain();
}

// Looks the renderers up at the time of the call. Remembered writes store the `Where` and not the
// handles, so a replay reaches the renderers that are current by then.
std::vector<Handle<SkinnedMeshRenderer>> MorphMakeup::RenderersOf(Where where) const {
    switch (where) {
        case Where::Layer:
            return Targets();
        case Where::Face:
            return {OriginModelData::_skinnedMeshRenderer};
        case Where::Eyes:
            return OriginModelData::_eyeSMR;
    }
    return {};
}

// Applies the properties first and records them afterwards, because recording moves the names and
// values out of the list.
void MorphMakeup::Write(Where where, std::vector<std::pair<std::string, PropertyValue>> properties) {
    WriteProperties(RenderersOf(where), [&](MaterialPropertyBlock& block) {
        for (const auto& [name, value] : properties) {
            SetProperty(block, name, value);
        }
    });
    // The last write of a name is the one that holds, so it goes last.
    for (auto& [name, value] : properties) {
        // Each name is held once, whatever its `Where`. Writing A, B and then A again leaves B, A,
        // with A's newest value.
        std::erase_if(_written, [&](const Written& written) { return written.name == name; });
        _written.push_back({where, std::move(name), std::move(value)});
    }
}

// Does not go through Write, which would change `_written` while this loop walks over it.
void MorphMakeup::WriteAgain() {
    for (const Written& written : _written) {
        WriteProperties(RenderersOf(written.where),
                        [&](MaterialPropertyBlock& block) { SetProperty(block, written.name, written.value); });
    }
}

// The length depends on the panel: five sliders give nine values, with the texture index at place
// 5 and red, green and blue after it. A reader that does not know the number of sliders has to
// count from the end.
std::vector<float> MorphMakeup::GetResult() {
    std::vector<float> result;
    for (const Handle<Slider>& slider : _makeupSliders) {
        // A lost slider still takes its place with a 0, so the values after it do not shift.
        result.push_back(slider ? slider->GetValue() : 0);
    }
    result.push_back(static_cast<float>(_selectedTexIndex));
    result.push_back(_selectedColor.r);
    result.push_back(_selectedColor.g);
    result.push_back(_selectedColor.b);
    return result;
}

// Registers members under hand-written names. The list of remembered writes and the weak link to
// the field are left out, so they cannot be reached by name here.
void MorphMakeup::Describe(ClassBuilder<MorphMakeup>& type) {
    type.Constructor<const std::string&, std::shared_ptr<MorphField>, Handle<GameObject>>()
        .Field("_name", &MorphMakeup::_name, Scripted)
        .Field("_category", &MorphMakeup::_category, Scripted)
        .Field("_btnObj", &MorphMakeup::_btnObj, Scripted)
        .Field("_controlObj", &MorphMakeup::_controlObj, Scripted)
        .Field("_buttonObjs", &MorphMakeup::_buttonObjs, Scripted)
        .Field("_buttonDefault", &MorphMakeup::_buttonDefault, Scripted)
        .Field("_selectedTex", &MorphMakeup::_selectedTex, Scripted)
        .Field("_selectedTexIndex", &MorphMakeup::_selectedTexIndex, Scripted)
        .Field("_makeupSliders", &MorphMakeup::_makeupSliders, Scripted)
        .Field("_selectedColor", &MorphMakeup::_selectedColor, Scripted)
        .Field("_makeupResultData", &MorphMakeup::_makeupResultData, Scripted)
        .Field("_colorPickerBtn", &MorphMakeup::_colorPickerBtn, Scripted)
        .Field("_makeupColorName", &MorphMakeup::_makeupColorName, Scripted)
        .Field("_morphUI", &MorphMakeup::_morphUI, Scripted)
        .Field("_objs", &MorphMakeup::_objs, Scripted)
        .Field("_texNameInShader", &MorphMakeup::_texNameInShader, Scripted)
        .Field("_texUVSTName", &MorphMakeup::_texUVSTName, Scripted)
        .Field("_texDensity", &MorphMakeup::_texDensity, Scripted)
        .Field("_texUVST", &MorphMakeup::_texUVST, Scripted)
        .Method("ChangeTex", &MorphMakeup::ChangeTex, Scripted)
        .Method("ChangeTexToDefault", &MorphMakeup::ChangeTexToDefault, Scripted)
        .Method("MakeupDensitySliderChange", &MorphMakeup::MakeupDensitySliderChange, Scripted)
        .Method("AppliqueSliderChange", &MorphMakeup::AppliqueSliderChange, Scripted)
        .Method("LipWetnessSliderChange", &MorphMakeup::LipWetnessSliderChange, Scripted)
        .Method("LipShinnySliderChange", &MorphMakeup::LipShinnySliderChange, Scripted)
        .Method("IrisRangeSliderChange", &MorphMakeup::IrisRangeSliderChange, Scripted)
        .Method("OpenColorPicker", &MorphMakeup::OpenColorPicker, Scripted)
        .Method("GetMakeupResultData", &MorphMakeup::GetMakeupResultData, Scripted)
        .Method("SkinColorSliderChange", &MorphMakeup::SkinColorSliderChange, Scripted)
        .Method("ChangeSkinColor", &MorphMakeup::ChangeSkinColor, Scripted)
        .Method("LoadMakeupTexture", &MorphMakeup::LoadMakeupTexture, Scripted);
}

}  // namespace CharacterCustomize
