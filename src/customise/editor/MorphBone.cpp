/*
 * Builds one bone entry of the face editor and turns its slider values into a control point's pose
 * or into brow material values. Construction does the setup in a fixed order: button and panel,
 * then controls, then control point and limits, then listeners. From there events drive it: a pad
 * drag sets two sliders, a slider change recomputes the whole pose, and the bone control tool is
 * told last. The eyebrow core leaves this path once the controls are taken and writes to the brow
 * renderers through a shared property block. The sliders hold the editable state; the pose is
 * derived from them.
 */
#include "customise/editor/MorphBone.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/BoneControlTool.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ClickSliderDisableAnimator.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/ParseString.h"
#include "customise/editor/RectControllor.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/SliderUndo.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Vector3 kEarShapePosition{0, -210, 0};
// The channels of the eyebrow core and the material value each drives.
constexpr int kBrowVerticalChannel = 1;
constexpr int kBrowSizeHChannel = 6;
constexpr int kBrowSizeVChannel = 7;
// Ordered by the index that ChangeBrowCore and GetEyeBrowsData take. Value 0 rests at 0, values 1
// and 2 rest at 1.
const char* const kBrowValues[] = {"_Vertical", "_SizeH", "_SizeV"};
// Where the panel keeps its parts, as child indices from the panel.
constexpr int kControlsChild = 1;
constexpr int kPadChild = 1;

// The clamp matters at the ends of a slider: 15 x 0.0667 is 1.0005, which would otherwise
// overshoot the limit a little.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// From a slider's value to a channel's, with -15 at `low`, 0 at `rest` and 15 at `high`.
float ChannelValue(float value, float low, float rest, float high) {
    // Each side of 0 has its own span, so `rest` need not lie midway between the limits. With
    // limits 0.8 and 1.4 and a rest of 1, a slider at 7.5 gives t = 0.50025 and about 1.2, while
    // -7.5 gives t = 0.49975 and about 0.9. A slider at 0 takes the second branch with t = 1,
    // which is `rest`.
    return value > 0 ? Lerp(rest, high, value * MorphBone::kSliderFactor)
                     : Lerp(low, rest, value * MorphBone::kSliderFactor + 1);
}

// Checks each step before taking it, so a template with another layout ends in an exception that
// names `what`. An empty path gives back the node itself, even a null one.
Transform* ChildAt(Transform* node, std::initializer_list<int> path, const std::string& what) {
    for (const int index : path) {
        if (!node || index >= node->ChildCount()) {
            throw std::out_of_range("MorphBone: the bone panel has no " + what);
        }
        node = node->GetChild(index);
    }
    return node;
}

// Needs a path of at least one index: with an empty path ChildAt would pass a null root through to
// the dereference here.
template <class T>
Handle<T> ComponentAt(Transform* root, std::initializer_list<int> path, const std::string& what) {
    const Handle<T> component = ChildAt(root, path, what)->GetGameObject()->template GetComponent<T>();
    if (!component) {
        throw std::out_of_range("MorphBone: the bone panel's " + what + " lacks its component");
    }
    return component;
}

// Recolours the node's own image, not those of its children. A null node or one without an image
// is passed over, so callers can hand in a child that may be missing. With `blockHits` false the
// raycast target stays as it was.
void Grey(Transform* node, bool blockHits) {
    if (!node) {
        return;
    }
    if (const Handle<Image> image = node->GetGameObject()->GetComponent<Image>()) {
        image->SetColor(kGrey);
        if (blockHits) {
            image->SetRaycastTarget(false);
        }
    }
}

}  // namespace

// A key ending in "_" stands for a pair and works through its left side: "Morphs_Ear_" gets the
// working name "Morphs_Ear_L", while "Morphs_Borws_Core" keeps its own. The row index must be set
// before Init, because both the select mask and the enable columns are read through it.
MorphBone::MorphBone(const std::string& name, int /*morphIndex*/, std::shared_ptr<MorphField> morphField)
    : _name(name), _hasSymmetry(name.ends_with('_')), _morphField(morphField) {
    // The member is only a weak reference, so it is this parameter that keeps the field alive
    // while Init locks it.
    if (!morphField) {
        throw std::invalid_argument("MorphBone: the bone " + name + " needs its field");
    }
    const auto& rows = MorphData::boneNameToMorphIndexDictionary();
    const int* row = rows ? rows->TryGet(name) : nullptr;
    if (!row) {
        throw std::out_of_range("MorphBone: the bone table has no bone " + name);
    }
    _morphIndex = *row;
    _workingName = _hasSymmetry ? name + "L" : name;
    Init();
}

void MorphBone::Init() {
    BuildButtonAndPanel();
    TakeControls();
    // The brow core has no control point, so it must branch off before ResolveControlPoint, which
    // would throw for it. Its three values are written at rest before any listener exists, so the
    // brows match sliders that stand at 0.
    if (_name == kBrowCore) {
        for (int index = 0; index < 3; ++index) {
            SetBrowValue(kBrowValues[index], index == 0 ? 0.0f : 1.0f);
        }
        WireBrowCore();
        return;
    }
    // Listeners come last: a slider event reads both the control point and the limits, so these
    // must be in place before ChangeBCP can run.
    ResolveControlPoint();
    GetExtremumData(_workingName);
    WireChannels();
}

void MorphBone::BuildButtonAndPanel() {
    const std::shared_ptr<MorphField> field = morphField();
    _btnObj = AssetsManager::GetAsset(AssetsManager::AssetsType::CIRCLEBTN, field->panelSelectObj()->GetTransform());
    _controlObj = AssetsManager::GetShapeAssets(AssetsManager::ShapeAssetsType::MORPHBONE,
                                                field->panelControlObj()->GetTransform());
    if (!_btnObj || !_controlObj) {
        throw std::runtime_error("MorphBone: the editor's button or bone panel template is missing");
    }
    _controlObj->SetActive(false);
    // The ear template is given the field's control object as its place, not _controlObj, which
    // keeps its slider out of the nine that TakeControls counts.
    if (_name == kEar) {
        BuildEarSlider();
    }
    if (const Handle<CircleScrollGroup> group = field->panelSelectObj()->GetComponent<CircleScrollGroup>()) {
        const Handle<CircleScrollTab> scrollTab = _btnObj->AddComponent<CircleScrollTab>();
        scrollTab->circleScrollGroup = group;
        scrollTab->Init(true);
    }
    UIControllor::ReNameUIElement(_btnObj, _name + "Tab", MorphData::GetCHBoneName(_name));
    UIControllor::ReNameUIElement(_controlObj, _name + "Panel");

    // Group and content are set before the tab's Init, and the handler is added before the click
    // below, so a selection made by that click already reaches ShowSelectMask. The sliders are not
    // taken yet at this point, so a handler added here must work without them.
    const Handle<TabButton> tab = _btnObj->GetOrAddComponent<TabButton>();
    tab->tabGroup = field->tabGroup();
    tab->contentObj = _controlObj;
    tab->Init();
    tab->onTabSelected += Bind(this, &MorphBone::ShowSelectMask);
    PointerEventData click;
    EventDispatch::Send(_btnObj.Get(), &IPointerClickHandler::OnPointerClick, click);
}

// The order in which the search returns the sliders is the channel order: 0 to 2 position, 3 to 5
// angles, 6 to 8 scale. Only their number is checked, so rearranging them in the template would
// remap the channels without an error.
void MorphBone::TakeControls() {
    Transform* controls = ChildAt(_controlObj->GetTransform(), {kControlsChild}, "slider group");
    for (const auto& slider : controls->GetComponentsInChildren<Slider>(true)) {
        _sliders.push_back(Handle<Slider>(slider));
    }
    if (static_cast<int>(_sliders.size()) != kChannels) {
        throw std::out_of_range(
            fmt::format("MorphBone: the bone panel holds {} sliders, not {}", _sliders.size(), kChannels));
    }
    // These paths start at the slider group, so kPadChild counts from there and not from the
    // panel.
    ComponentAt<TextureButton>(controls, {0, 2}, "reset-sliders button")->onTabSelected +=
        Bind(this, &MorphBone::ResetSlider);
    ComponentAt<TextureButton>(controls, {kPadChild, 1}, "reset-pad button")->onTabSelected +=
        Bind(this, &MorphBone::ResetRectControllor);
    _rectControllor = ComponentAt<RectControllor>(controls, {kPadChild, 0, 0}, "pad");
    _rectControllor->GetGameObject()->GetOrAddComponent<DetecRectUp>()->Init(_rectControllor);
}

// The working name leads to a pivot, and the control point is that pivot's first child, so a pivot
// without children counts as missing. The last check only proves that the bone exists; its index
// is not kept.
void MorphBone::ResolveControlPoint() {
    const Handle<Transform> pivot = OriginModelData::getBcpParentNameToTransform(_workingName);
    if (!pivot || pivot->ChildCount() == 0) {
        throw std::out_of_range("MorphBone: the face rig's pivot " + _workingName + " holds no control point");
    }
    _boneControlPoint = pivot->GetChild(0);
    _ControlTool = _boneControlPoint->GetGameObject()->GetComponent<BoneControlTool>();
    if (!_ControlTool) {
        throw std::out_of_range("MorphBone: the control point " + _workingName + " has no bone control tool");
    }
    if (!OriginModelData::_boneIndexFromNameDictionary->contains(_workingName)) {
        throw std::out_of_range("MorphBone: the editor's model has no bone " + _workingName);
    }
}

float MorphBone::RestValue(int channel) const {
    // Scale rests at 1, position and angles at 0. With all nine sliders at 0 the control point
    // therefore has the identity pose relative to its pivot.
    return channel < 6 ? 0.0f : 1.0f;
}

void MorphBone::GetExtremumData(const std::string& name) {
    // With both limits equal to the rest value, ChannelValue gives that value wherever the slider
    // stands. Such a control point stays at rest and needs no row in the table.
    if (name.ends_with('R')) {
        for (int k = 0; k < kChannels; ++k) {
            _minValue[k] = _maxValue[k] = RestValue(k);
        }
        return;
    }
    const auto& index = MorphData::BCPExtremumDataDictionary();
    const int* row = index ? index->TryGet(name) : nullptr;
    const auto& rows = MorphData::BCPExtremumData();
    if (!row || !rows || *row < 0 || *row >= static_cast<int>(rows->size())) {
        throw std::out_of_range("MorphBone: the extremum table has no control point " + name);
    }
    const std::vector<float>& limits = (*rows)[*row];
    if (static_cast<int>(limits.size()) < 2 * kChannels) {
        throw std::out_of_range("MorphBone: the extremum row of " + name + " holds fewer than 18 limits");
    }
    // A row holds minimum and maximum side by side, channel after channel: channel 6 reads entries
    // 12 and 13. They are absolute local values, not offsets from rest.
    for (int k = 0; k < kChannels; ++k) {
        _minValue[k] = limits[2 * k];
        _maxValue[k] = limits[2 * k + 1];
    }
}

void MorphBone::InitSliderValue(int sliderIndex, int morphIndex) {
    const std::vector<std::string>& row = MorphData::data()->at(morphIndex);
    // Slider 0 reads column 9, slider 6 column 27 and slider 8 column 33, so a row needs at least
    // 34 columns to serve all nine.
    const int column = kFirstEnableColumn + kEnableColumnStep * sliderIndex;
    if (column >= static_cast<int>(row.size())) {
        throw std::out_of_range(fmt::format("MorphBone: the bone table's row {} has no column {}", morphIndex, column));
    }
    // A disabled slider keeps the range and value it came with, and ChangeBCP still reads that
    // value along with the others.
    if (CSV::GetInt(row[column]) == 0) {
        DisableSlider(sliderIndex);
        return;
    }
    _sliders[sliderIndex]->SetMinValue(-kSliderRange);
    _sliders[sliderIndex]->SetMaxValue(kSliderRange);
}

// Finds the images by their position in the template: the slider's first child, and the second and
// third child of its parent. The latter two also stop taking pointer hits, as they lie outside the
// slider that is switched off. Nothing in this class enables a slider again.
void MorphBone::DisableSlider(int sliderIndex) {
    const Handle<Slider>& slider = _sliders.at(sliderIndex);
    slider->SetInteractable(false);
    Transform* own = slider->GetTransform();
    Grey(own->ChildCount() > 0 ? own->GetChild(0) : nullptr, false);
    if (Transform* parent = own->Parent()) {
        Grey(parent->ChildCount() > 1 ? parent->GetChild(1) : nullptr, true);
        Grey(parent->ChildCount() > 2 ? parent->GetChild(2) : nullptr, true);
    }
}

void MorphBone::WireChannels() {
    for (int k = 0; k < kChannels; ++k) {
        _sliders[k]->GetGameObject()->GetOrAddComponent<DetecUp>()->Init(_sliders[k]);
        // The range is set before this slider gets its listener, so a value change caused by the
        // new range cannot start ChangeBCP halfway through the wiring.
        InitSliderValue(k, _morphIndex);
        _sliders[k]->onValueChanged += Bind(this, &MorphBone::ChangeBCP);
    }
    _rectControllor->OnDrag +=
        Bind(this, [this] { RectControllorValueChanged(_rectControllor, _sliders, _workingName); });
}

void MorphBone::ChangeBCP(float /*value*/) {
    if (!_boneControlPoint) {
        return;
    }
    // The pose is set as a whole, so every channel has to be read even when one slider moved. With
    // slider 6 at 15 and the rest at 0, the result is position 0, no rotation and a scale of
    // (maximum of channel 6, 1, 1).
    float values[kChannels];
    for (int k = 0; k < kChannels; ++k) {
        values[k] = ChannelValue(_sliders[k]->GetValue(), _minValue[k], RestValue(k), _maxValue[k]);
    }
    const Vector3 position(values[0], values[1], values[2]);
    const Vector3 angles(values[3], values[4], values[5]);
    const Vector3 scale(values[6], values[7], values[8]);
    _boneControlPoint->SetLocalPose(position, Quaternion::Euler(angles.x, angles.y, angles.z), scale);
    // Told after the pose is set, so that the tool, which sits on the control point's own object,
    // finds the new pose there.
    if (_ControlTool) {
        _ControlTool->ChangeBonePoint(true);
    }
    Debugger::Log(fmt::format(
        "{} position ({:.5f}, {:.5f}, {:.5f}) rotation ({:.5f}, {:.5f}, {:.5f}) scale ({:.5f}, "
        "{:.5f}, {:.5f})",
        _name, position.x, position.y, position.z, angles.x, angles.y, angles.z, scale.x, scale.y, scale.z));
}

void MorphBone::RectControllorValueChanged(Handle<RectControllor> rectControllor,
                                           const std::vector<Handle<Slider>>& sliders, const std::string& name) {
    if (!rectControllor || sliders.size() < static_cast<size_t>(kChannels)) {
        return;
    }
    // Only sliders are set here; their listeners carry the change to the face, which keeps sliders
    // and pose in step. For the brow core, sliders 1 and 6 have such a listener and slider 0 has
    // none.
    sliders[1]->SetValue(rectControllor->y);
    if (ParseString::IsNotMid(name)) {
        sliders[0]->SetValue(rectControllor->x);
    } else {
        sliders[6]->SetValue(rectControllor->x);
    }
}

// Leaves the ear-shape slider alone, since that one is not in _sliders. The pad is reset as well,
// so that it does not go on showing a position the sliders no longer have.
void MorphBone::ResetSlider() {
    for (const Handle<Slider>& slider : _sliders) {
        slider->SetValue(0);
    }
    _rectControllor->Reset();
}

void MorphBone::ResetRectControllor() {
    // The reset comes first because the next call copies the pad's x and y to two sliders. The
    // other seven keep their values.
    _rectControllor->Reset();
    // The working name, as a drag of the pad uses: a pair's key ends in "_", which would send x to the scale.
    RectControllorValueChanged(_rectControllor, _sliders, _workingName);
}

void MorphBone::ShowSelectMask() {
    const float mask = CSV::GetFloat(MorphData::data()->at(_morphIndex).at(kSelectMaskColumn));
    // A shader global is shared, so the item selected last decides the mask for every shader that
    // reads it. The keyword is only ever switched on in this class.
    Shader::Globals().SetFloat("_SELECTMASK", mask);
    Shader::EnableKeyword("_LALALA");
    Debugger::Log("{0} _SELECTMASK {1}", _name, mask);
}

void MorphBone::SetBrowValue(const char* property, float value) {
    const std::shared_ptr<MaterialPropertyBlock>& block = OriginModelData::_block;
    if (!block) {
        return;
    }
    for (size_t index = 0; index < 2 && index < OriginModelData::_browSMR.size(); ++index) {
        const Handle<SkinnedMeshRenderer>& brow = OriginModelData::_browSMR[index];
        if (!brow) {
            continue;
        }
        // The block is shared by both brows, so it is first filled with this brow's own values.
        // Without that, setting it would overwrite the brow's other properties with whatever the
        // block held from its last use.
        brow->GetPropertyBlock(*block);
        block->SetFloat(property, value);
        brow->SetPropertyBlock(*block);
    }
}

// Works like ChannelValue, with x as the lower and y as the upper limit. For limits 0.5 and 2 and
// a middle of 1, a slider at 15 gives 2, at 0 gives 1 and at -15 gives 0.5.
float MorphBone::GetEyeBrowsData(int index, float deltaValue, float middleValue) {
    const Vector2 limits = MorphData::eyeBrowsExtrem.at(index);
    return deltaValue > 0 ? Lerp(middleValue, limits.y, deltaValue * kSliderFactor)
                          : Lerp(limits.x, middleValue, deltaValue * kSliderFactor + 1);
}

void MorphBone::ChangeBrowCore(float value, int index) {
    // Must agree with the rest values that Init writes, or the brows would jump when a slider
    // comes back to 0.
    const float middle = index == 0 ? 0.0f : 1.0f;
    const float result = GetEyeBrowsData(index, value, middle);
    SetBrowValue(kBrowValues[index], result);
    Debugger::LogError("{0} {1}", std::string(kBrowValues[index]), result);
}

void MorphBone::WireBrowCore() {
    // All nine sliders get their range or are greyed by the table, but only the three channels
    // below get a listener. Moving another one changes no material value.
    for (int k = 0; k < kChannels; ++k) {
        InitSliderValue(k, _morphIndex);
    }
    const std::pair<int, int> channels[] = {{kBrowVerticalChannel, 0}, {kBrowSizeHChannel, 1}, {kBrowSizeVChannel, 2}};
    for (const auto& [channel, index] : channels) {
        const Handle<Slider>& slider = _sliders[channel];
        slider->GetGameObject()->GetOrAddComponent<DetecUp>()->Init(slider);
        // The index is captured by value, because the listener outlives the loop.
        slider->onValueChanged += Bind(this, [this, index](float value) { ChangeBrowCore(value, index); });
    }
    _rectControllor->OnDrag += Bind(this, [this] { RectControllorValueChanged(_rectControllor, _sliders, _name); });
}

void MorphBone::BuildEarSlider() {
    const std::shared_ptr<MorphField> field = morphField();
    const Handle<GameObject> ear = AssetsManager::GetShapeAssets(AssetsManager::ShapeAssetsType::EARSHAPE,
                                                                 field->panelControlObj()->GetTransform());
    if (!ear) {
        throw std::runtime_error("MorphBone: the editor's ear-shape template is missing");
    }
    UIControllor::RePosUIElement(ear, kEarShapePosition);
    if (const auto blocker = ear->GetComponentInChildren<ClickSliderDisableAnimator>(true)) {
        blocker->Init(OriginModelData::_animator);
    }
    const auto slider = ear->GetComponentInChildren<Slider>(true);
    if (!slider) {
        throw std::out_of_range("MorphBone: the ear-shape panel holds no slider");
    }
    _earSlider = Handle<Slider>(slider);
    // Range and value are set before the listener is added, so building the panel writes no
    // weights to the face.
    _earSlider->SetMinValue(0);
    _earSlider->SetMaxValue(kEarSliderMax);
    _earSlider->SetValue(0);
    _earSlider->GetGameObject()->GetOrAddComponent<DetecUp>()->Init(_earSlider);
    const Handle<SkinnedMeshRenderer> face = OriginModelData::_skinnedMeshRenderer;
    // A missing face, a missing mesh and a mesh without blend shapes all count as 0. The slider is
    // then still built, but moves nothing.
    const int count = face && face->SharedMesh() ? face->SharedMesh()->BlendShapeCount() : 0;
    if (count != 0) {
        _earSlider->onValueChanged += Bind(this, [this, count](float value) { EarBSSliderValueChanged(value, count); });
    }
}

void MorphBone::EarBSSliderValueChanged(float value, int blendShapeCount) {
    const Handle<SkinnedMeshRenderer> face = OriginModelData::_skinnedMeshRenderer;
    if (!face || blendShapeCount < 2) {
        return;
    }
    // Both shapes get the same weight: with 52 blend shapes these are 50 and 51. Fewer than two
    // were turned away above, as the first index would be negative. The count dates from building
    // the panel, while the renderer is looked up at each change.
    face->SetBlendShapeWeight(blendShapeCount - 2, value);
    face->SetBlendShapeWeight(blendShapeCount - 1, value);
}

// Looks the control point up again, so the handles follow what OriginModelData holds now. Sliders
// and limits stay as they are, and the pose is not applied until the next slider change. The brow
// core has no control point to look up.
void MorphBone::Refresh() {
    if (_name != kBrowCore) {
        ResolveControlPoint();
    }
}

// Ignores its arguments: a preset passed in here leaves the sliders as they are.
void MorphBone::Preset(int /*texOrHairIndex*/, float /*hue*/, Vector2 /*sv*/,
                       std::shared_ptr<ResultData> /*resultData*/) {}

std::vector<Handle<Animator>> MorphBone::GetAnimators() {
    return {};
}

std::string MorphBone::GetName() {
    return _name;
}

int MorphBone::GetIndex() {
    return 0;
}

Color MorphBone::GetColor() {
    return Color::Black();
}

std::vector<Handle<GameObject>> MorphBone::GetMotionAndAction() {
    return {};
}

std::vector<float> MorphBone::GetResult() {
    std::vector<float> values;
    // A slider that is gone yields 0 and is not skipped, so each value keeps its place: channels
    // at 0 to 8, the ear shape at 9.
    for (const Handle<Slider>& slider : GetSliders()) {
        values.push_back(slider ? slider->GetValue() : 0.0f);
    }
    return values;
}

std::vector<Handle<Slider>> MorphBone::GetSliders() {
    // Works on a copy, because _sliders must stay at the nine channels that the reset and the pose
    // rely on.
    std::vector<Handle<Slider>> sliders = _sliders;
    if (_earSlider) {
        sliders.push_back(_earSlider);
    }
    return sliders;
}

Handle<Transform> MorphBone::GetSelectHairMesh() {
    return {};
}

Handle<Transform> MorphBone::GetSelectHairBone() {
    return {};
}

void MorphBone::RemoveHairBone() {}

void MorphBone::RemoveCloth() {}

// The strings are the registered names and are independent of the C++ identifiers, so renaming a
// member here does not rename it there. `_morphField` is registered through its getter, which
// locks the weak reference and gives null once the field is gone.
void MorphBone::Describe(ClassBuilder<MorphBone>& type) {
    type.Constructor<const std::string&, int, std::shared_ptr<MorphField>>()
        .Field("_name", &MorphBone::_name, Scripted)
        .Field("_morphIndex", &MorphBone::_morphIndex, Scripted)
        .Field("_hasSymmetry", &MorphBone::_hasSymmetry, Scripted)
        .Field("_btnObj", &MorphBone::_btnObj, Scripted)
        .Field("_controlObj", &MorphBone::_controlObj, Scripted)
        .Field("_sliders", &MorphBone::_sliders, Scripted)
        .Field("_rectControllor", &MorphBone::_rectControllor, Scripted)
        .Field("_minValue", &MorphBone::_minValue, Scripted)
        .Field("_maxValue", &MorphBone::_maxValue, Scripted)
        .Field("_boneControlPoint", &MorphBone::_boneControlPoint, Scripted)
        .Field("_ControlTool", &MorphBone::_ControlTool, Scripted)
        .Field("_earSlider", &MorphBone::_earSlider, Scripted)
        .Property("_morphField", &MorphBone::morphField, Scripted)
        .Property("workingName", &MorphBone::workingName, Scripted)
        .Method("ChangeBCP", &MorphBone::ChangeBCP, Scripted)
        .Method("ResetSlider", &MorphBone::ResetSlider, Scripted)
        .Method("ResetRectControllor", &MorphBone::ResetRectControllor, Scripted)
        .Method("ShowSelectMask", &MorphBone::ShowSelectMask, Scripted)
        .Method("RectControllorValueChanged", &MorphBone::RectControllorValueChanged, Scripted)
        .Method("ChangeBrowCore", &MorphBone::ChangeBrowCore, Scripted)
        .Method("GetEyeBrowsData", &MorphBone::GetEyeBrowsData, Scripted)
        .Method("EarBSSliderValueChanged", &MorphBone::EarBSSliderValueChanged, Scripted)
        .Method("InitSliderValue", &MorphBone::InitSliderValue, Scripted)
        .Method("DisableSlider", &MorphBone::DisableSlider, Scripted)
        .Method("GetExtremumData", &MorphBone::GetExtremumData, Scripted);
}

}  // namespace CharacterCustomize
