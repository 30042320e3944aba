#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "customise/editor/IMorphItem.h"
#include "engine/object/Owner.h"

namespace engine {
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class BoneControlTool;
class MorphField;
class RectControllor;

/// One row of the bone table in the face editor: a button in its field's section and a panel of nine channel sliders
/// (position, angles and scale of the bone's control point) and a pad. The sliders move the control point within the
/// limits of the extremum table, and its control tool carries that to the face. A pair's item works on the left
/// control point, which mirrors the right. The eyebrow core drives the brows' material values instead, and the ear has
/// an ear-shape slider for the face's last two blend shapes. Held by its field. Main thread only.
class MorphBone final : public IMorphItem, public engine::Lifetime {
    BRASK_CLASS(MorphBone, IMorphItem)

public:
    static constexpr int kChannels = 9;
    static constexpr float kSliderRange = 15;
    /// A slider's travel from the rest value to a limit: 0.0667 x 15 passes 1, so a limit is reached.
    static constexpr float kSliderFactor = 0.0667f;
    static constexpr int kSelectMaskColumn = 8;
    static constexpr int kFirstEnableColumn = 9;
    static constexpr int kEnableColumnStep = 3;
    static constexpr float kEarSliderMax = 100;
    static inline const std::string kBrowCore = "Morphs_Borws_Core";
    static inline const std::string kEar = "Morphs_Ear_";

    /// `morphIndex` is not used: the row is looked up by the key.
    MorphBone(const std::string& name, int morphIndex, std::shared_ptr<MorphField> morphField);

    void Preset(int texOrHairIndex, float hue, engine::Vector2 sv, std::shared_ptr<ResultData> resultData) override;
    void Refresh() override;
    std::vector<engine::Handle<engine::Animator>> GetAnimators() override;
    std::string GetName() override;
    int GetIndex() override;
    engine::Color GetColor() override;
    std::vector<engine::Handle<engine::GameObject>> GetMotionAndAction() override;
    std::vector<float> GetResult() override;
    /// The nine channel sliders, then the ear-shape slider for the ear.
    std::vector<engine::Handle<engine::Slider>> GetSliders() override;
    engine::Handle<engine::Transform> GetSelectHairMesh() override;
    engine::Handle<engine::Transform> GetSelectHairBone() override;
    void RemoveHairBone() override;
    void RemoveCloth() override;

    /// Recomputes the control point from all nine sliders; `value` is not used.
    void ChangeBCP(float value);
    void ResetSlider();
    void ResetRectControllor();
    void ShowSelectMask();
    /// The pad's y to the position-y slider; its x to position x for a side's name, else to scale x.
    static void RectControllorValueChanged(engine::Handle<RectControllor> rectControllor,
                                           const std::vector<engine::Handle<engine::Slider>>& sliders,
                                           const std::string& name);
    void ChangeBrowCore(float value, int index);
    /// The brows' material value `index` for a slider value, `middleValue` being its value at 0.
    static float GetEyeBrowsData(int index, float deltaValue, float middleValue);
    void EarBSSliderValueChanged(float value, int blendShapeCount);
    void InitSliderValue(int sliderIndex, int morphIndex);
    void DisableSlider(int sliderIndex);
    /// The channel limits of a control point; a right-hand one gets its rest values.
    void GetExtremumData(const std::string& name);

    /// The key, with "L" for a pair: the control point, the bone and the limits that the item works on.
    const std::string& workingName() const { return _workingName; }
    std::shared_ptr<MorphField> morphField() const { return _morphField.lock(); }

    std::string _name;
    int _morphIndex = 0;
    bool _hasSymmetry = false;
    /// The field holds the item, so the item only watches it.
    std::weak_ptr<MorphField> _morphField;
    engine::Handle<engine::GameObject> _btnObj;
    engine::Handle<engine::GameObject> _controlObj;
    std::vector<engine::Handle<engine::Slider>> _sliders;
    engine::Handle<RectControllor> _rectControllor;
    std::vector<float> _minValue = std::vector<float>(kChannels, 0.0f);
    std::vector<float> _maxValue = std::vector<float>(kChannels, 0.0f);
    engine::Handle<engine::Transform> _boneControlPoint;
    engine::Handle<BoneControlTool> _ControlTool;
    engine::Handle<engine::Slider> _earSlider;

private:
    void Init();
    void BuildButtonAndPanel();
    void TakeControls();
    void ResolveControlPoint();
    void WireChannels();
    void WireBrowCore();
    void BuildEarSlider();
    void SetBrowValue(const char* property, float value);
    float RestValue(int channel) const;

    std::string _workingName;
};

}  // namespace CharacterCustomize
