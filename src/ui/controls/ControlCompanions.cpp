#include "ui/controls/ControlCompanions.h"

#include "core/EngineExtends.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/sprites/Sprite.h"

using namespace engine;

void ToggleAutoGroup::Awake() {
    const Handle<Transform> parent = GetTransform()->Parent();
    const Handle<Toggle> toggle = GetComponent<Toggle>();
    if (parent && toggle) {
        EngineExtends::AddUniqueCompoment<ToggleGroup>(*parent->GetGameObject())->RegisterToggle(*toggle);
    }
}

void ToggleSprite::Awake() {
    _toggle = GetComponent<Toggle>();
    if (_toggle) {
        _toggle->onValueChanged += Bind(this, &ToggleSprite::OnValueChanged);
    }
}

void ToggleSprite::OnDestroy() {
    if (_toggle) {
        _toggle->onValueChanged -= Bind(this, &ToggleSprite::OnValueChanged);
    }
}

void ToggleSprite::OnValueChanged(bool isOn) {
    if (Image) {
        Image->SetSprite(isOn ? SpriteOn : SpriteNormal);
    }
}

void ShowSliderValue::Start() {
    text = GetComponent<TextGraphic>();
}

void ShowSliderValue::Update() {
    if (slider && text) {
        text->SetText(ToText(slider->GetValue()));
    }
}

void ToggleAutoGroup::Describe(ClassBuilder<ToggleAutoGroup>&) {}

void ToggleSprite::Describe(ClassBuilder<ToggleSprite>& type) {
    type.Field("Image", &ToggleSprite::Image, Saved)
        .Field("SpriteNormal", &ToggleSprite::SpriteNormal, Saved)
        .Field("SpriteOn", &ToggleSprite::SpriteOn, Saved);
}

void ShowSliderValue::Describe(ClassBuilder<ShowSliderValue>& type) {
    type.Field("slider", &ShowSliderValue::slider, Saved);
}

void ShowUpdate::Describe(ClassBuilder<ShowUpdate>& type) {
    type.Field("m_IsShow", &ShowUpdate::m_IsShow, Saved)
        .Field("m_IsInit", &ShowUpdate::m_IsInit, Saved)
        .Field("exceptionError", &ShowUpdate::exceptionError, Saved);
}
