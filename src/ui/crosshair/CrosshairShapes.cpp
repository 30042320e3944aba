/*
 * Gives each crosshair shape a material and keeps the shape's fields and the material's properties
 * equal. In play, Awake or the first GetMaterial runs the virtual InitMaterial, which creates the
 * material and pushes each field through its setter; later changes use the same setters. In the
 * editor OnValidate works the other way: it makes what is missing and reads the material's values
 * into the fields. Circles and rectangles extend both directions with their own values, and call
 * the base version first.
 */
#include "ui/crosshair/CrosshairShapes.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Application.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/ShaderManager.h"

using namespace engine;

namespace {

constexpr std::string_view kShaderFolder = "Crosshair/";

// The material takes four components, so the last two are padded with 0: a size of {2, 8} goes in
// as (2, 8, 0, 0), and GetMaterialVector2 drops the padding again.
Vector4 AsVector(Vector2 value) {
    return {value.x, value.y, 0, 0};
}

}  // namespace

// The base.

void CrosshairBase::Awake() {
    // The material may be there already, saved with the shape or made by an earlier GetMaterial;
    // rebuilding would replace it.
    if (!_material) {
        InitMaterial();
    }
}

void CrosshairBase::InitMaterial() {
    // Must be set before any setter runs. The setters write through GetMaterial, which calls
    // InitMaterial while _material is empty, so the two would call each other without end.
    _material = CreateObject<Material>(Shader);
    if (Image) {
        Image->SetMaterial(_material);
    }
    SetColor(_color);
    SetElements(_elements);
    SetStepAngle(_stepAngle);
    SetElementRotation(_elementRotation);
    SetLayerRotation(_layerRotation);
    SetGap(_gap);
    SetAAFilterSize(_aAFilterSize);
    SetImageSize(_imageSize);
    SetTranslation(_translation);
    SetBDAAFilterSize(_bDAAFilterSize);
    SetBDWith(_bDWith);
    SetBDColor(_bDColor);
}

// Builds on demand, so a setter called before Awake works too. InitMaterial is virtual, so a
// circle or rectangle pushes its own values as well, not just the shared ones.
Handle<Material> CrosshairBase::GetMaterial() {
    if (!_material) {
        InitMaterial();
    }
    return _material;
}

void CrosshairBase::OnValidate() {
    if (Application::IsPlaying()) {
        return;
    }
    if (!Image && !GetName().empty()) {
        const Handle<GameObject> child = GameObject::Create(GetName());
        child->GetTransform()->SetParent(GetTransform(), false);
        child->AddComponent<RectTransform>();
        child->GetTransform()->SetLocalPosition(Vector3::Zero());
        child->GetTransform()->SetLocalScale(Vector3::One());
        Image = child->AddComponent<engine::Image>();
        Shader = ShaderManager::ShaderFind(std::string(kShaderFolder) + GetName());
        // Made directly and not by InitMaterial, so the fields are not pushed. ReadBack below then
        // fills them with what a new material of this shader starts with.
        _material = CreateObject<Material>(Shader);
        Image->SetMaterial(_material);
    } else if (!_material || (Image && !Image->GetMaterial())) {
        // With an image in place the fields win: they are pushed into a new material and then read
        // back from it.
        InitMaterial();
    }
    ReadBack();
}

// Assigns the fields directly, since the values come from the material and need no push.
// SetImageSize is not involved, so the image's rectangle keeps its size.
void CrosshairBase::ReadBack() {
    const Handle<Material> material = GetMaterial();
    _color = material->GetColor(CrosshairKey::Color);
    _elements = material->GetFloat(CrosshairKey::Elements);
    _stepAngle = material->GetFloat(CrosshairKey::StepAngle);
    _elementRotation = material->GetFloat(CrosshairKey::ElementRotation);
    _layerRotation = material->GetFloat(CrosshairKey::LayerRotation);
    _gap = material->GetFloat(CrosshairKey::Gap);
    _aAFilterSize = material->GetFloat(CrosshairKey::AAFilterSize);
    _imageSize = GetMaterialVector2(CrosshairKey::ImageSize);
    _translation = GetMaterialVector2(CrosshairKey::Translation);
    _bDAAFilterSize = material->GetFloat(CrosshairKey::BDAAFilterSize);
    _bDWith = material->GetFloat(CrosshairKey::BDWidth);
    _bDColor = material->GetColor(CrosshairKey::BDColor);
}

// Writes to the material alone. If this is called outside Store for one of the shape's settings,
// the field keeps the old value, and the next InitMaterial brings that back.
void CrosshairBase::SetMaterialFloat(const char* name, float value) {
    GetMaterial()->SetFloat(name, value);
}

void CrosshairBase::SetMaterialVector2(const char* name, Vector2 value) {
    GetMaterial()->SetVector(name, AsVector(value));
}

void CrosshairBase::SetMaterialColor(const char* name, const Color& value) {
    GetMaterial()->SetColor(name, value);
}

float CrosshairBase::GetMaterialFloat(const char* name) {
    return GetMaterial()->GetFloat(name);
}

Vector2 CrosshairBase::GetMaterialVector2(const char* name) {
    const Vector4 value = GetMaterial()->GetVector(name);
    return {value.x, value.y};
}

Color CrosshairBase::GetMaterialColor(const char* name) {
    return GetMaterial()->GetColor(name);
}

// Like most setters below, changes field and material together through Store, which picks the
// material call by the value's type: a Color ends in SetMaterialColor.
void CrosshairBase::SetColor(const Color& value) {
    Store(_color, CrosshairKey::Color, value);
}

void CrosshairBase::SetElements(float value) {
    Store(_elements, CrosshairKey::Elements, value);
}

void CrosshairBase::SetStepAngle(float value) {
    Store(_stepAngle, CrosshairKey::StepAngle, value);
}

void CrosshairBase::SetElementRotation(float value) {
    Store(_elementRotation, CrosshairKey::ElementRotation, value);
}

void CrosshairBase::SetLayerRotation(float value) {
    Store(_layerRotation, CrosshairKey::LayerRotation, value);
}

void CrosshairBase::SetGap(float value) {
    Store(_gap, CrosshairKey::Gap, value);
}

void CrosshairBase::SetAAFilterSize(float value) {
    Store(_aAFilterSize, CrosshairKey::AAFilterSize, value);
}

// Changes the shader's size and the rectangle together: {64, 64} gives a rectangle of 64 by 64.
// Without an image only the field and the material change, and the next InitMaterial sizes an
// image that was set later.
void CrosshairBase::SetImageSize(Vector2 value) {
    _imageSize = value;
    SetMaterialVector2(CrosshairKey::ImageSize, value);
    if (Image) {
        RectTransform& rect = *Image->GetRectTransform();
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, value.x);
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, value.y);
    }
}

void CrosshairBase::SetTranslation(Vector2 value) {
    Store(_translation, CrosshairKey::Translation, value);
}

void CrosshairBase::SetBDAAFilterSize(float value) {
    Store(_bDAAFilterSize, CrosshairKey::BDAAFilterSize, value);
}

void CrosshairBase::SetBDWith(float value) {
    Store(_bDWith, CrosshairKey::BDWidth, value);
}

void CrosshairBase::SetBDColor(const Color& value) {
    Store(_bDColor, CrosshairKey::BDColor, value);
}

// Circles.

void CrosshairCircle::InitMaterial() {
    // The base goes first, because it creates the material that the setters below write to. In the
    // other order they would write to the old material or, with none yet, call InitMaterial again
    // without end.
    CrosshairBase::InitMaterial();
    SetArcAngle(_arcAngle);
    SetRadius(_radius);
    SetFillAmount(_fillAmount);
    SetThickness(_thickness);
    SetFill(_fill);
}

void CrosshairCircle::OnValidate() {
    CrosshairBase::OnValidate();
    // Checked again because the return in the base method leaves only that method; in play the
    // fields must not be overwritten from the material.
    if (Application::IsPlaying()) {
        return;
    }
    _arcAngle = GetMaterialFloat(CrosshairKey::ArcAngle);
    _radius = GetMaterialFloat(CrosshairKey::Radius);
    _fillAmount = GetMaterialFloat(CrosshairKey::FillAmount);
    _thickness = GetMaterialFloat(CrosshairKey::Thickness);
    _fill = GetMaterialFloat(CrosshairKey::Fill);
}

void CrosshairCircle::SetArcAngle(float value) {
    Store(_arcAngle, CrosshairKey::ArcAngle, value);
}

void CrosshairCircle::SetRadius(float value) {
    Store(_radius, CrosshairKey::Radius, value);
}

void CrosshairCircle::SetFillAmount(float value) {
    Store(_fillAmount, CrosshairKey::FillAmount, value);
}

void CrosshairCircle::SetThickness(float value) {
    Store(_thickness, CrosshairKey::Thickness, value);
}

void CrosshairCircle::SetFill(float value) {
    Store(_fill, CrosshairKey::Fill, value);
}

// Rectangles.

void CrosshairRectangle::InitMaterial() {
    CrosshairBase::InitMaterial();
    SetBgColor(_bgColor);
    SetSize(_size);
    SetSizePivot(_sizePivot);
    SetRotationPivot(_rotationPivot);
}

void CrosshairRectangle::OnValidate() {
    CrosshairBase::OnValidate();
    if (Application::IsPlaying()) {
        return;
    }
    // Reached only outside play, after the base has made sure of a material to read. Size and
    // pivots come back as four components, of which x and y are kept.
    _bgColor = GetMaterialColor(CrosshairKey::BgColor);
    _size = GetMaterialVector2(CrosshairKey::Size);
    _sizePivot = GetMaterialVector2(CrosshairKey::SizePivot);
    _rotationPivot = GetMaterialVector2(CrosshairKey::RotationPivot);
}

void CrosshairRectangle::SetBgColor(const Color& value) {
    Store(_bgColor, CrosshairKey::BgColor, value);
}

void CrosshairRectangle::SetSize(Vector2 value) {
    Store(_size, CrosshairKey::Size, value);
}

void CrosshairRectangle::SetSizePivot(Vector2 value) {
    Store(_sizePivot, CrosshairKey::SizePivot, value);
}

void CrosshairRectangle::SetRotationPivot(Vector2 value) {
    Store(_rotationPivot, CrosshairKey::RotationPivot, value);
}

// Descriptions. Properties go by name, so that clips can animate them.

void CrosshairBase::Describe(ClassBuilder<CrosshairBase>& type) {
    using Self = CrosshairBase;
    // Fields are saved as raw values, along with _material, while the properties go through the
    // setters, so a clip that animates Gap also updates the material. BDWith must keep its
    // spelling here for clips that use that name.
    type.Field("Image", &Self::Image, Saved)
        .Field("Shader", &Self::Shader, Saved)
        .Field("_material", &Self::_material, Saved)
        .Field("_color", &Self::_color, Saved)
        .Field("_elements", &Self::_elements, Saved)
        .Field("_stepAngle", &Self::_stepAngle, Saved)
        .Field("_elementRotation", &Self::_elementRotation, Saved)
        .Field("_layerRotation", &Self::_layerRotation, Saved)
        .Field("_gap", &Self::_gap, Saved)
        .Field("_aAFilterSize", &Self::_aAFilterSize, Saved)
        .Field("_imageSize", &Self::_imageSize, Saved)
        .Field("_translation", &Self::_translation, Saved)
        .Field("_bDAAFilterSize", &Self::_bDAAFilterSize, Saved)
        .Field("_bDWith", &Self::_bDWith, Saved)
        .Field("_bDColor", &Self::_bDColor, Saved)
        .Property("Color", &Self::GetColor, &Self::SetColor, ByName)
        .Property("Elements", &Self::GetElements, &Self::SetElements, ByName)
        .Property("StepAngle", &Self::GetStepAngle, &Self::SetStepAngle, ByName)
        .Property("ElementRotation", &Self::GetElementRotation, &Self::SetElementRotation, ByName)
        .Property("LayerRotation", &Self::GetLayerRotation, &Self::SetLayerRotation, ByName)
        .Property("Gap", &Self::GetGap, &Self::SetGap, ByName)
        .Property("AAFilterSize", &Self::GetAAFilterSize, &Self::SetAAFilterSize, ByName)
        .Property("ImageSize", &Self::GetImageSize, &Self::SetImageSize, ByName)
        .Property("Translation", &Self::GetTranslation, &Self::SetTranslation, ByName)
        .Property("BDAAFilterSize", &Self::GetBDAAFilterSize, &Self::SetBDAAFilterSize, ByName)
        .Property("BDWith", &Self::GetBDWith, &Self::SetBDWith, ByName)
        .Property("BDColor", &Self::GetBDColor, &Self::SetBDColor, ByName)
        .Method("OnValidate", &Self::OnValidate, ByName);
}

void CrosshairCircle::Describe(ClassBuilder<CrosshairCircle>& type) {
    using Self = CrosshairCircle;
    type.Field("_arcAngle", &Self::_arcAngle, Saved)
        .Field("_radius", &Self::_radius, Saved)
        .Field("_fillAmount", &Self::_fillAmount, Saved)
        .Field("_thickness", &Self::_thickness, Saved)
        .Field("_fill", &Self::_fill, Saved)
        .Property("ArcAngle", &Self::GetArcAngle, &Self::SetArcAngle, ByName)
        .Property("Radius", &Self::GetRadius, &Self::SetRadius, ByName)
        .Property("FillAmount", &Self::GetFillAmount, &Self::SetFillAmount, ByName)
        .Property("Thickness", &Self::GetThickness, &Self::SetThickness, ByName)
        .Property("Fill", &Self::GetFill, &Self::SetFill, ByName);
}

void CrosshairRectangle::Describe(ClassBuilder<CrosshairRectangle>& type) {
    using Self = CrosshairRectangle;
    // As for the circle, the named property Size goes through SetSize; a write to _size alone
    // would leave the material behind.
    type.Field("_bgColor", &Self::_bgColor, Saved)
        .Field("_size", &Self::_size, Saved)
        .Field("_sizePivot", &Self::_sizePivot, Saved)
        .Field("_rotationPivot", &Self::_rotationPivot, Saved)
        .Property("BgColor", &Self::GetBgColor, &Self::SetBgColor, ByName)
        .Property("Size", &Self::GetSize, &Self::SetSize, ByName)
        .Property("SizePivot", &Self::GetSizePivot, &Self::SetSizePivot, ByName)
        .Property("RotationPivot", &Self::GetRotationPivot, &Self::SetRotationPivot, ByName);
}
