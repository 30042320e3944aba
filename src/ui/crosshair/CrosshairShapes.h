#pragma once

#include <type_traits>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Material;
class Shader;
}  // namespace engine

/// The shader properties of the crosshair shapes.
struct CrosshairKey {
    static constexpr const char* Color = "inColor";
    static constexpr const char* BgColor = "bgColor";
    static constexpr const char* Elements = "nElementsFloat";
    static constexpr const char* StepAngle = "stepAngle";
    static constexpr const char* ArcAngle = "arcAngle";
    static constexpr const char* ElementRotation = "elementRotation";
    static constexpr const char* LayerRotation = "layerRotation";
    static constexpr const char* Radius = "radius";
    static constexpr const char* Gap = "gap";
    static constexpr const char* Thickness = "thickness";
    static constexpr const char* AAFilterSize = "AAFilterSize";
    static constexpr const char* Fill = "fill";
    static constexpr const char* FillAmount = "fillAmount";
    static constexpr const char* ImageSize = "imageSize";
    static constexpr const char* Translation = "translation";
    static constexpr const char* Size = "size";
    static constexpr const char* SizePivot = "sizePivot";
    static constexpr const char* RotationPivot = "rotationPivot";
    static constexpr const char* BDAAFilterSize = "bdAAFilterSize";
    static constexpr const char* BDWidth = "bdwidth";
    static constexpr const char* BDColor = "bdColor";
};

/// A shape that a shader draws inside a plain UI image. Each value lives in a field and is mirrored into a property of
/// the shape's own material, which is made from all fields when first needed; from then on every change goes through
/// a setter, so that the two stay equal.
class CrosshairBase : public engine::Behaviour {
    BRASK_CLASS(CrosshairBase, engine::Behaviour)

public:
    /// Builds the material and pushes every value into it.
    virtual void InitMaterial();
    virtual std::string GetName() const = 0;
    /// For the editor: makes a missing image and reads the values back from the material. A playing game skips it.
    virtual void OnValidate();

    engine::Handle<engine::Material> GetMaterial();

    void SetMaterialFloat(const char* name, float value);
    void SetMaterialVector2(const char* name, engine::Vector2 value);
    void SetMaterialColor(const char* name, const engine::Color& value);
    /// Keeps a setting in its field and hands it to the material, which draws it.
    template <class T>
    void Store(T& field, const char* name, const T& value) {
        field = value;
        if constexpr (std::is_same_v<T, float>) {
            SetMaterialFloat(name, value);
        } else if constexpr (std::is_same_v<T, engine::Vector2>) {
            SetMaterialVector2(name, value);
        } else {
            SetMaterialColor(name, value);
        }
    }
    float GetMaterialFloat(const char* name);
    engine::Vector2 GetMaterialVector2(const char* name);
    engine::Color GetMaterialColor(const char* name);

    engine::Color GetColor() const { return _color; }
    void SetColor(const engine::Color& value);
    float GetElements() const { return _elements; }
    void SetElements(float value);
    float GetStepAngle() const { return _stepAngle; }
    void SetStepAngle(float value);
    float GetElementRotation() const { return _elementRotation; }
    void SetElementRotation(float value);
    float GetLayerRotation() const { return _layerRotation; }
    void SetLayerRotation(float value);
    float GetGap() const { return _gap; }
    void SetGap(float value);
    float GetAAFilterSize() const { return _aAFilterSize; }
    void SetAAFilterSize(float value);
    engine::Vector2 GetImageSize() const { return _imageSize; }
    /// Also sizes the image's rectangle.
    void SetImageSize(engine::Vector2 value);
    engine::Vector2 GetTranslation() const { return _translation; }
    void SetTranslation(engine::Vector2 value);
    float GetBDAAFilterSize() const { return _bDAAFilterSize; }
    void SetBDAAFilterSize(float value);
    float GetBDWith() const { return _bDWith; }
    void SetBDWith(float value);
    engine::Color GetBDColor() const { return _bDColor; }
    void SetBDColor(const engine::Color& value);

    engine::Handle<engine::Image> Image;
    engine::Handle<engine::Shader> Shader;

protected:
    void Awake() override;
    /// Reads the base values back from the material.
    void ReadBack();

    engine::Handle<engine::Material> _material;
    engine::Color _color = engine::Color::White();
    float _elements = 4;
    float _stepAngle = 90;
    float _elementRotation = 0;
    float _layerRotation = 0;
    float _gap = 0;
    float _aAFilterSize = 1;
    engine::Vector2 _imageSize = {64, 64};
    engine::Vector2 _translation;
    float _bDAAFilterSize = 1;
    float _bDWith = 0;
    engine::Color _bDColor = engine::Color::Black();
};

/// Arcs or a disc round the middle of the image.
class CrosshairCircle : public CrosshairBase {
    BRASK_CLASS(CrosshairCircle, CrosshairBase)

public:
    void InitMaterial() override;
    std::string GetName() const override { return "CrosshairCircles"; }
    void OnValidate() override;

    float GetArcAngle() const { return _arcAngle; }
    void SetArcAngle(float value);
    float GetRadius() const { return _radius; }
    void SetRadius(float value);
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    float GetThickness() const { return _thickness; }
    void SetThickness(float value);
    float GetFill() const { return _fill; }
    void SetFill(float value);

private:
    float _arcAngle = 60;
    float _radius = 16;
    float _fillAmount = 1;
    float _thickness = 2;
    float _fill = 0;
};

/// Bars that point away from the middle of the image, each `Gap` from it.
class CrosshairRectangle : public CrosshairBase {
    BRASK_CLASS(CrosshairRectangle, CrosshairBase)

public:
    void InitMaterial() override;
    std::string GetName() const override { return "CrosshairRectangles"; }
    void OnValidate() override;

    engine::Color GetBgColor() const { return _bgColor; }
    void SetBgColor(const engine::Color& value);
    engine::Vector2 GetSize() const { return _size; }
    void SetSize(engine::Vector2 value);
    engine::Vector2 GetSizePivot() const { return _sizePivot; }
    void SetSizePivot(engine::Vector2 value);
    engine::Vector2 GetRotationPivot() const { return _rotationPivot; }
    void SetRotationPivot(engine::Vector2 value);

private:
    engine::Color _bgColor = engine::Color::Clear();
    engine::Vector2 _size = {2, 8};  ///< Across and along.
    engine::Vector2 _sizePivot = {0.5f, 0};
    engine::Vector2 _rotationPivot;
};
