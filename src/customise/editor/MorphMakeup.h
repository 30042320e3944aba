#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "customise/editor/IMorphItem.h"
#include "engine/math/Vector4.h"
#include "engine/object/Owner.h"

namespace engine {
class Object;
class SkinnedMeshRenderer;
class Texture;
class Texture2D;
}  // namespace engine

namespace CharacterCustomize {

class MorphField;
class TextureButton;

/// One makeup layer of the face editor (eyebrow, eyelash, eyeliner, eye shadow, iris, blush, applique or lip style):
/// a grid of texture buttons, a default button, its family's sliders and a colour button. It works only through the
/// editor model's shared property block, which it writes to the renderers that carry the layer; its colour is a global
/// shader colour that the colour picker sets. Held by its field for the editor's life. Main thread only.
class MorphMakeup : public IMorphItem, public engine::Lifetime {
    BRASK_CLASS(MorphMakeup, IMorphItem)

public:
    /// Radians of applique rotation per slider unit: a tenth of a turn.
    static constexpr float kRotationStep = 0.6283185f;

    MorphMakeup(const std::string& name, std::shared_ptr<MorphField> morphField,
                engine::Handle<engine::GameObject> morphUI);

    void ChangeTex(const std::string& texName, int texIndex);
    void ChangeTexToDefault();
    void MakeupDensitySliderChange(engine::Handle<engine::Slider> slider);
    void AppliqueSliderChange(const std::vector<engine::Handle<engine::Slider>>& sliders);
    void LipWetnessSliderChange(float value);
    void LipShinnySliderChange(float value);
    void IrisRangeSliderChange(float value);
    void OpenColorPicker(const std::string& colorName, float hue, engine::Vector2 sv);
    std::shared_ptr<ResultData> GetMakeupResultData() const { return _makeupResultData; }
    /// Skin tone, for a "Skin" item, which the catalogue does not have.
    void SkinColorSliderChange(float value);
    void ChangeSkinColor(int i);
    void LoadMakeupTexture(const std::string& category, const std::string& field, const std::string& texName);

    /// An index that names none of the item's textures is refused with an error line, and the texture stays.
    void Preset(int texOrHairIndex, float hue, engine::Vector2 sv, std::shared_ptr<ResultData> resultData) override;
    void Refresh() override;
    std::vector<engine::Handle<engine::Animator>> GetAnimators() override { return {}; }
    std::string GetName() override { return _name; }
    int GetIndex() override { return _selectedTexIndex; }
    engine::Color GetColor() override { return _selectedColor; }
    std::vector<engine::Handle<engine::GameObject>> GetMotionAndAction() override { return {}; }
    std::vector<float> GetResult() override;
    std::vector<engine::Handle<engine::Slider>> GetSliders() override { return _makeupSliders; }
    engine::Handle<engine::Transform> GetSelectHairMesh() override { return {}; }
    engine::Handle<engine::Transform> GetSelectHairBone() override { return {}; }
    void RemoveHairBone() override {}
    void RemoveCloth() override {}

    std::string _name;
    std::string _category;
    engine::Handle<engine::GameObject> _btnObj;
    engine::Handle<engine::GameObject> _controlObj;
    std::vector<engine::Handle<engine::GameObject>> _buttonObjs;
    engine::Handle<engine::GameObject> _buttonDefault;
    engine::Handle<engine::Texture2D> _selectedTex;
    int _selectedTexIndex = 0;
    std::vector<engine::Handle<engine::Slider>> _makeupSliders;
    engine::Color _selectedColor = engine::Color::Clear();
    std::shared_ptr<ResultData> _makeupResultData;
    engine::Handle<TextureButton> _colorPickerBtn;
    std::string _makeupColorName;
    engine::Handle<engine::GameObject> _morphUI;
    std::vector<engine::Handle<engine::Object>> _objs;
    /// Weak, since the field holds its items.
    std::weak_ptr<MorphField> _morphField;
    std::string _texNameInShader;
    std::string _texUVSTName;
    std::string _texDensity;
    engine::Vector4 _texUVST{1, 1, 0, 0};

private:
    enum class Family { Common, Applique, Lip, Iris };
    /// Which of the model's renderers a property goes to: the layer's, the face's or the eyes'.
    enum class Where { Layer, Face, Eyes };
    using PropertyValue = std::variant<float, engine::Vector4, engine::Handle<engine::Texture>>;
    struct Written {
        Where where;
        std::string name;
        PropertyValue value;
    };

    /// The renderers that carry this item's layer.
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> Targets() const;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> RenderersOf(Where where) const;
    /// Writes the properties to the renderers, and keeps them for a head model that comes later.
    void Write(Where where, std::vector<std::pair<std::string, PropertyValue>> properties);
    /// Writes what the item has written so far to the model's renderers as they are now: a new head comes with a new,
    /// empty property block, and the values of the preset that follows may equal the sliders' own, which fires none.
    void WriteAgain();
    void BuildTextureGrid(engine::Handle<engine::GameObject> parent);
    void BuildSliders(Family family);
    void LoadTextures();
    void PressTexture(int index);
    void WireColorButton();

    std::vector<Written> _written;
};

}  // namespace CharacterCustomize
