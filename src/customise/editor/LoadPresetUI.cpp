/*
 * Turns preset rows into a panel of buttons and plays a chosen row into the editor's controls.
 * LoadData builds and wires the buttons; a button's selection and Reset both go through PresetAt,
 * which picks the same row number from each list and hands the rows to Preset. Preset sets the
 * sliders first and then walks the makeup, hair and preview items, each taking a fixed number of
 * values. The rows carry no names, so the order of sliders, fields and items alone decides which
 * value goes where.
 */
#include "customise/editor/LoadPresetUI.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Debugger.h"
#include "customise/AssetsManager.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/UIControllor.h"
#include "engine/base/Log.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// The fallback is called only for a null list; a list that is set but empty is kept. The result is
// not null, which the constructor relies on when it reads the bone list's size.
LoadPresetUI::Rows OrDefault(LoadPresetUI::Rows rows, CSV::FloatRows (*fallback)()) {
    return rows ? rows : std::make_shared<CSV::FloatRows>(fallback());
}

// The lists are public and open to scripts, so one may have become null since construction; it
// then counts as having no rows.
size_t RowCount(const LoadPresetUI::Rows& rows) {
    return rows ? rows->size() : 0;
}

/// The n-th slider met takes value n; the row's values run out before the sliders when it is short. A value that is
/// not finite would carry into the bones and the makeup, so its slider stays, with one error line for the row.
size_t ApplySliders(const LoadPresetUI::SliderLists& lists, const std::vector<float>& row, std::string_view kind) {
    size_t n = 0;
    int refused = 0;
    for (const auto& sliders : lists) {
        for (const Handle<Slider>& slider : sliders) {
            if (slider && n < row.size()) {
                if (std::isfinite(row[n])) {
                    slider->SetValue(row[n]);
                } else {
                    ++refused;
                }
            }
            // A slider that is gone still uses up its value, which keeps the later ones aligned:
            // with the second of three sliders gone and a row of 1, 2, 3, the third still gets 3.
            ++n;
        }
    }
    if (refused > 0) {
        Debugger::LogError(
            "LoadPresetUI: the preset's {0} row holds {1} values that are not finite; their sliders stay",
            std::string(kind), refused);
    }
    // This is the number of slider places, not of values applied, and may exceed the row's length.
    // Preset uses the makeup count as the offset of the first makeup item's values.
    return n;
}

/// Every item of the category's fields, in field order and then item order.
template <class Visit>
void ForEachItem(const std::shared_ptr<MorphCategory>& category, Visit visit) {
    if (!category) {
        return;
    }
    for (const std::shared_ptr<MorphField>& field : category->morphFields()) {
        if (!field) {
            continue;
        }
        for (const std::shared_ptr<IMorphItem>& item : field->morphItems()) {
            // The visitor advances its own offset into the row, so a null item takes up no values.
            if (item) {
                visit(*item);
            }
        }
    }
}

}  // namespace

// Members are initialised in their declaration order, so _bonePresetData must stay declared before
// _presetCount, which reads its size. The count is taken from the bone list alone; LoadData
// compares the others with it.
LoadPresetUI::LoadPresetUI(Rows bonePresetData, Rows makeupPresetData, Rows hairPresetData, Rows clothPresetData,
                           Handle<GameObject> presetParent, SliderLists morphBoneSliders,
                           SliderLists morphMakeupSliders, std::shared_ptr<MorphCategory> makeup,
                           std::shared_ptr<MorphCategory> hair, std::shared_ptr<MorphCategory> preview,
                           Vector2 canvasSize)
    : _bonePresetData(OrDefault(std::move(bonePresetData), &MorphData::GetBonePreset)),
      _makeupPresetData(OrDefault(std::move(makeupPresetData), &MorphData::GetMakeupPreset)),
      _hairPresetData(OrDefault(std::move(hairPresetData), &MorphData::GetHairPreset)),
      _clothPresetData(OrDefault(std::move(clothPresetData), &MorphData::GetClothPreset)),
      _presetCount(static_cast<int>(_bonePresetData->size())),
      _presetParent(presetParent),
      _canvasSize(canvasSize),
      _morphBoneSliders(std::move(morphBoneSliders)),
      _morphMakeupSliders(std::move(morphMakeupSliders)),
      _makeup(std::move(makeup)),
      _hair(std::move(hair)),
      _preview(std::move(preview)) {}

void LoadPresetUI::LoadData() {
    if (_presetCount == 0) {
        return;
    }
    const size_t count = static_cast<size_t>(_presetCount);
    // Button i applies row i of all four lists, so they must be equally long. With 5 bone rows and
    // 1 default hair row, for example, only the log line appears and no button is made.
    if (RowCount(_makeupPresetData) != count || RowCount(_hairPresetData) != count ||
        RowCount(_clothPresetData) != count) {
        Log::Info(kCountMismatch);
        return;
    }
    if (!_presetParent) {
        throw std::invalid_argument("LoadPresetUI.LoadData: the preset screen is gone");
    }
    const Handle<GameObject> panel =
        AssetsManager::GetAsset(AssetsManager::AssetsType::PRESETPANEL, _presetParent->GetTransform());
    if (!panel || panel->GetTransform()->ChildCount() == 0) {
        throw std::runtime_error("LoadPresetUI.LoadData: the preset panel template did not load with its button area");
    }
    // The x offset is half the canvas width to the left plus the inset: a canvas 1920 wide gives
    // -960 + 120 = -840.
    UIControllor::RePosUIElement(panel, Vector3(-_canvasSize.x / 2 + kPanelInset, 0, 0));
    Handle<TabGroup> group = panel->GetComponent<TabGroup>();
    if (!group) {
        group = panel->AddComponent<TabGroup>();
    }
    const Handle<GameObject> buttons = panel->GetTransform()->GetChild(0)->GetGameObject();
    // Taken before the resize, so that the loop can tell slots filled by an earlier load from
    // those added now.
    const size_t previous = _presetBtns.size();
    _presetBtns.resize(count);
    for (int i = 0; i < _presetCount; ++i) {
        const Handle<GameObject> button = PresetButton(buttons, i);
        const std::string name = kButtonPrefix + std::to_string(i);
        UIControllor::ReNameUIElement(button, name, name);
        // A button that an earlier load wired already applies its preset.
        if (static_cast<size_t>(i) < previous && _presetBtns[i] == button) {
            continue;
        }
        Handle<TabButton> tab = button->GetComponent<TabButton>();
        if (!tab) {
            tab = button->AddComponent<TabButton>();
        }
        tab->tabGroup = group;
        tab->Init();
        // The index is captured by value, so each button keeps its own row. Adding this handler
        // twice to one button would apply the preset twice per selection, which the check above
        // prevents.
        tab->onTabSelected += Bind(this, [this, i] { PresetAt(i); });
        // Stored only once the button is wired, so that if a step above throws, the next load does
        // not take the button for finished.
        _presetBtns[i] = button;
    }
    // Integer division rounded up: 5 presets give (5 + 3) / 4 = 2 rows and a height of 100, 4
    // presets give 1 row.
    const int rows = (_presetCount + kButtonsPerRow - 1) / kButtonsPerRow;
    UIControllor::ReSizeUIElement(buttons, Vector2(kButtonAreaWidth, rows * kRowHeight));
}

// Reuses the child at `index` if the area already has one and otherwise adds a button from the
// template. LoadData asks for 0, 1, 2 and so on, so with 2 children present the first new button
// is made for index 2.
Handle<GameObject> LoadPresetUI::PresetButton(Handle<GameObject> parent, int index) const {
    const Handle<Transform> transform = parent->GetTransform();
    if (index < transform->ChildCount()) {
        return transform->GetChild(index)->GetGameObject();
    }
    const Handle<GameObject> button = AssetsManager::GetAsset(AssetsManager::AssetsType::TEXBTN, transform);
    if (!button) {
        throw std::runtime_error("LoadPresetUI.LoadData: the texture button template did not load");
    }
    return button;
}

// Goes through the click event rather than PresetAt, so that the button's tab handling runs as for
// a user's click. Does nothing before LoadData has made a button or once the first one is gone.
void LoadPresetUI::AutoSelectFirst() {
    if (_presetBtns.empty() || !_presetBtns[0]) {
        return;
    }
    PointerEventData click;
    EventDispatch::Send(_presetBtns[0], &IPointerClickHandler::OnPointerClick, click);
}

// Applies the row directly, without a click event and without needing any button.
void LoadPresetUI::Reset() {
    PresetAt(0);
}

// An index outside a list gives a null row. Bone, makeup and hair rows are required, and without
// one of them nothing is applied; a missing cloth row becomes an empty one, which leaves the
// preview items untouched.
void LoadPresetUI::PresetAt(int index) {
    const auto row = [index](const Rows& rows) -> const std::vector<float>* {
        return rows && index >= 0 && static_cast<size_t>(index) < rows->size() ? &(*rows)[index] : nullptr;
    };
    const std::vector<float>* bone = row(_bonePresetData);
    const std::vector<float>* makeup = row(_makeupPresetData);
    const std::vector<float>* hair = row(_hairPresetData);
    if (!bone || !makeup || !hair) {
        return;
    }
    const std::vector<float>* cloth = row(_clothPresetData);
    // Preset takes its rows by value, so it works on copies even if a list changes while the
    // sliders and items react.
    Preset(*bone, *makeup, *hair, cloth ? *cloth : std::vector<float>());
}

void LoadPresetUI::Preset(std::vector<float> bone, std::vector<float> makeup, std::vector<float> hair,
                          std::vector<float> cloth) {
    ApplySliders(_morphBoneSliders, bone, "bone");
    // The makeup row holds the slider values first and then 4 values per item: with 6 sliders, the
    // first item reads places 6 to 9 and the second 10 to 13.
    size_t p = ApplySliders(_morphMakeupSliders, makeup, "makeup");

    // One record is refilled for each makeup and hair item, so whatever an item keeps of it must
    // be copied during its Preset call.
    const auto record = std::make_shared<ResultData>();
    ForEachItem(_makeup, [&](IMorphItem& item) {
        // Only a complete group is applied. The offset moves on regardless, so once the row has
        // run out the remaining items are left as they are.
        if (p + kMakeupStride <= makeup.size()) {
            record->index = ToIndex(makeup[p]);
            record->hue = makeup[p + 1];
            record->sv = Vector2(makeup[p + 2], makeup[p + 3]);
            item.Preset(record->index, record->hue, record->sv, record);
        }
        p += kMakeupStride;
    });

    size_t q = 0;
    ForEachItem(_hair, [&](IMorphItem& item) {
        // Ten values make one hair item: the index, then three colours of a hue and a two-part sv
        // each. A row of 15 therefore serves the first item only, as the second needs 20.
        if (q + kHairStride <= hair.size()) {
            record->index = ToIndex(hair[q]);
            record->hue = hair[q + 1];
            record->sv = Vector2(hair[q + 2], hair[q + 3]);
            record->hue1 = hair[q + 4];
            record->sv1 = Vector2(hair[q + 5], hair[q + 6]);
            record->hue2 = hair[q + 7];
            record->sv2 = Vector2(hair[q + 8], hair[q + 9]);
            item.Preset(record->index, record->hue, record->sv, record);
        }
        q += kHairStride;
    });

    size_t r = 0;
    ForEachItem(_preview, [&](IMorphItem& item) {
        // Only the first value of each group of 4 is read, the index, so the test needs just that
        // place to exist: in a row of 5, the items at 0 and 4 are both applied.
        if (r < cloth.size()) {
            item.Preset(ToIndex(cloth[r]), 0, Vector2(0, 0), record);
        }
        r += kPreviewStride;
    });
}

int LoadPresetUI::ToIndex(float value) {
    // Past these an int holds no such number.
    constexpr float kAbove = 2147483648.0f;
    // The lower bound is itself a valid int and is let through, while the upper one is one past
    // the largest int and is refused; hence < on one side and >= on the other.
    constexpr float kBelow = -2147483648.0f;
    // The range is tested before the cast, because converting a float that does not fit an int is
    // undefined. So 3.0 gives 3, while 2.5, NaN and 3e9 give -1.
    if (!std::isfinite(value) || value >= kAbove || value < kBelow || value != std::trunc(value)) {
        return -1;
    }
    return static_cast<int>(value);
}

// The constructor's type list must follow the parameter order of the C++ constructor. PresetAt,
// PresetButton and ToIndex are not registered, so scripts apply a preset through Preset, Reset or
// AutoSelectFirst.
void LoadPresetUI::Describe(ClassBuilder<LoadPresetUI>& type) {
    type.Constructor<Rows, Rows, Rows, Rows, Handle<GameObject>, SliderLists, SliderLists,
                     std::shared_ptr<MorphCategory>, std::shared_ptr<MorphCategory>, std::shared_ptr<MorphCategory>,
                     Vector2>()
        .Field("_bonePresetData", &LoadPresetUI::_bonePresetData, Scripted)
        .Field("_makeupPresetData", &LoadPresetUI::_makeupPresetData, Scripted)
        .Field("_hairPresetData", &LoadPresetUI::_hairPresetData, Scripted)
        .Field("_clothPresetData", &LoadPresetUI::_clothPresetData, Scripted)
        .Field("_presetCount", &LoadPresetUI::_presetCount, Scripted)
        .Field("_presetParent", &LoadPresetUI::_presetParent, Scripted)
        .Field("_presetBtns", &LoadPresetUI::_presetBtns, Scripted)
        .Field("_canvasSize", &LoadPresetUI::_canvasSize, Scripted)
        .Field("_morphBoneSliders", &LoadPresetUI::_morphBoneSliders, Scripted)
        .Field("_morphMakeupSliders", &LoadPresetUI::_morphMakeupSliders, Scripted)
        .Field("_makeup", &LoadPresetUI::_makeup, Scripted)
        .Field("_hair", &LoadPresetUI::_hair, Scripted)
        .Field("_preview", &LoadPresetUI::_preview, Scripted)
        .Method("LoadData", &LoadPresetUI::LoadData, Scripted)
        .Method("AutoSelectFirst", &LoadPresetUI::AutoSelectFirst, Scripted)
        .Method("Reset", &LoadPresetUI::Reset, Scripted)
        .Method("Preset", &LoadPresetUI::Preset, Scripted);
}

}  // namespace CharacterCustomize
