#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/IMorphItem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Owner.h"

namespace engine {
class Object;
class Texture2D;
}  // namespace engine

namespace CharacterCustomize {

class MorphField;
class TextureButton;

/// The face editor's hair item: a grid of hair styles and three colour buttons. Each style is a copy of a template of
/// the resource folder "Hair", whose child 0 is the hair mesh and child 1 the root of its swaying bones; the bone root
/// hangs under the editor model's head bone, and every sway bone of it collides with the head. The colours reach the
/// hair shader as global shader colours through the colour picker. Held by its field for the editor's life. Main
/// thread only.
class MorphHair : public IMorphItem, public engine::Lifetime {
    BRASK_CLASS(MorphHair, IMorphItem)

public:
    static constexpr const char* kStyleItem = "styleSelect";
    static constexpr const char* kFolder = "Hair";
    static constexpr const char* kNoSwayError = "头发上没有动态骨骼组件 或者 头部模型没有动态骨骼碰撞 ";

    MorphHair(const std::string& name, std::shared_ptr<MorphField> morphField,
              engine::Handle<engine::GameObject> morphUI);

    /// Throws for an index that names no style.
    void SelectHairStyle(int index);
    void OpenColorPicker(const std::string& colorName, float hue, engine::Vector2 sv, int colorIndex);
    void OpenColorPicker0(const std::string& colorName, float hue, engine::Vector2 sv);
    void OpenColorPicker1(const std::string& colorName, float hue, engine::Vector2 sv);
    void OpenColorPicker2(const std::string& colorName, float hue, engine::Vector2 sv);
    std::shared_ptr<ResultData> GetHairResultData() const { return _hairResultData; }
    void SelectHairTexture(int index, int direction, const std::string& texName);

    engine::Handle<engine::GameObject> selectHair() const { return _selectHair; }
    engine::Handle<engine::Transform> selectHairBone() const { return _selectHairBone; }

    /// The colours come from `resultData`. A style index that names none of the styles is refused with an error line,
    /// and the style stays.
    void Preset(int texOrHairIndex, float hue, engine::Vector2 sv, std::shared_ptr<ResultData> resultData) override;
    void Refresh() override;
    std::vector<engine::Handle<engine::Animator>> GetAnimators() override { return {}; }
    std::string GetName() override { return _name; }
    int GetIndex() override { return _selectedHairIndex; }
    engine::Color GetColor() override { return engine::Color::Black(); }
    std::vector<engine::Handle<engine::GameObject>> GetMotionAndAction() override { return {}; }
    std::vector<float> GetResult() override;
    std::vector<engine::Handle<engine::Slider>> GetSliders() override { return {}; }
    engine::Handle<engine::Transform> GetSelectHairMesh() override;
    engine::Handle<engine::Transform> GetSelectHairBone() override { return _selectHairBone; }
    void RemoveHairBone() override;
    void RemoveCloth() override {}

    std::string _name;
    std::string _category;
    engine::Handle<engine::GameObject> _btnObj;
    engine::Handle<engine::GameObject> _controlObj;
    std::vector<engine::Handle<engine::GameObject>> _buttonObjs;
    std::vector<engine::Handle<engine::Texture2D>> _hairTextures;
    engine::Handle<engine::GameObject> _selectHair;
    engine::Handle<engine::Transform> _selectHairBone;
    std::vector<engine::Handle<engine::GameObject>> _hairModels;
    std::vector<engine::Handle<engine::Transform>> _hairBones;
    engine::Handle<engine::GameObject> _currentHair;
    engine::Handle<engine::Transform> _currentHairBone;
    int _selectedHairIndex = 0;
    engine::Handle<TextureButton> _colorPickerBtn0;
    engine::Handle<TextureButton> _colorPickerBtn1;
    engine::Handle<TextureButton> _colorPickerBtn2;
    std::string _hairColor0;
    std::string _hairColor1;
    std::string _hairColor2;
    engine::Vector3 _hariBoneLocalPosition;
    engine::Quaternion _hariBoneLocalRotation = engine::Quaternion::Identity();
    engine::Vector3 _hariBoneLocalScale = engine::Vector3::One();
    std::vector<engine::Handle<engine::Object>> _objs;
    engine::Handle<engine::GameObject> _morphUI;
    std::shared_ptr<ResultData> _hairResultData;
    /// Weak, since the field holds its items.
    std::weak_ptr<MorphField> _morphField;

private:
    void LoadStyles(engine::Handle<engine::GameObject> grid);
    void WireColorButtons();
    /// The record's hue and point of colour k.
    float HueOf(int k) const;
    engine::Vector2 SVOf(int k) const;
    const std::string& ColorName(int k) const;
    bool IsStyle(int index) const;
};

}  // namespace CharacterCustomize
