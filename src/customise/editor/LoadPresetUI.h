#pragma once

#include <memory>
#include <vector>

#include "customise/editor/CSV.h"
#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Owner.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace CharacterCustomize {

class MorphCategory;

/// The preset screen's content: one numbered button per preset, and applying a preset to every bone and makeup slider
/// and every makeup, hair and preview item of the morphing screen. A preset is not recorded for undo. Made by the
/// screen builder at the editor's start and held by it for the editor's life. Main thread only.
class LoadPresetUI : public engine::Lifetime {
    BRASK_CLASS(LoadPresetUI)

public:
    using Rows = std::shared_ptr<CSV::FloatRows>;
    using SliderLists = std::vector<std::vector<engine::Handle<engine::Slider>>>;

    static constexpr const char* kButtonPrefix = "预设";
    static constexpr const char* kCountMismatch = " 捏脸 各类别数据量不同!! ";
    /// The panel's left edge lies this far in from the canvas's.
    static constexpr float kPanelInset = 120;
    static constexpr int kButtonsPerRow = 4;
    static constexpr float kButtonAreaWidth = 200;
    static constexpr float kRowHeight = 50;
    /// Values per makeup item, hair item and preview item in their rows.
    static constexpr size_t kMakeupStride = 4;
    static constexpr size_t kHairStride = 10;
    static constexpr size_t kPreviewStride = 4;

    /// A list that is unset is replaced by its built-in default row.
    LoadPresetUI(Rows bonePresetData, Rows makeupPresetData, Rows hairPresetData, Rows clothPresetData,
                 engine::Handle<engine::GameObject> presetParent, SliderLists morphBoneSliders,
                 SliderLists morphMakeupSliders, std::shared_ptr<MorphCategory> makeup,
                 std::shared_ptr<MorphCategory> hair, std::shared_ptr<MorphCategory> preview,
                 engine::Vector2 canvasSize);

    /// Builds the preset panel with its buttons on the preset screen; selecting a button applies its preset.
    void LoadData();
    /// Clicks the first preset button, which applies preset 0.
    void AutoSelectFirst();
    /// Applies row 0 of each list.
    void Reset();
    /// Applies one preset. A row shorter than the sliders and items leaves those it has no values for as they are.
    void Preset(std::vector<float> bone, std::vector<float> makeup, std::vector<float> hair, std::vector<float> cloth);

    /// An index as the tables store it. A value that is no whole number, or that no int holds, gives -1, which no item
    /// takes, so that the item keeps its choice and says why.
    static int ToIndex(float value);

    Rows _bonePresetData;
    Rows _makeupPresetData;
    Rows _hairPresetData;
    Rows _clothPresetData;
    int _presetCount = 0;
    engine::Handle<engine::GameObject> _presetParent;
    std::vector<engine::Handle<engine::GameObject>> _presetBtns;
    engine::Vector2 _canvasSize;
    SliderLists _morphBoneSliders;
    SliderLists _morphMakeupSliders;
    std::shared_ptr<MorphCategory> _makeup;
    std::shared_ptr<MorphCategory> _hair;
    std::shared_ptr<MorphCategory> _preview;

private:
    /// Applies preset `index` when every list has its row.
    void PresetAt(int index);
    engine::Handle<engine::GameObject> PresetButton(engine::Handle<engine::GameObject> parent, int index) const;
};

}  // namespace CharacterCustomize
