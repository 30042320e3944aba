#pragma once

#include "engine/scene/Behaviour.h"

// Small components that templates put beside a control.

namespace engine {
class Image;
class Slider;
class Sprite;
class TextGraphic;
class Toggle;
}  // namespace engine

/// Puts its object's toggle into a group on the parent, which it adds where there is none.
class ToggleAutoGroup : public engine::Behaviour {
    BRASK_CLASS(ToggleAutoGroup, engine::Behaviour)

protected:
    void Awake() override;
};

/// Swaps an image's sprite whenever its object's toggle changes.
class ToggleSprite : public engine::Behaviour {
    BRASK_CLASS(ToggleSprite, engine::Behaviour)

public:
    engine::Handle<engine::Image> Image;
    engine::Handle<engine::Sprite> SpriteNormal;
    engine::Handle<engine::Sprite> SpriteOn;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool isOn);

    engine::Handle<engine::Toggle> _toggle;
};

/// Prints a slider's value in its object's text.
class ShowSliderValue : public engine::Behaviour {
    BRASK_CLASS(ShowSliderValue, engine::Behaviour)

public:
    engine::Handle<engine::Slider> slider;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::TextGraphic> text;
};

/// Holds flags for templates.
class ShowUpdate : public engine::Behaviour {
    BRASK_CLASS(ShowUpdate, engine::Behaviour)

public:
    bool IsInit() const { return m_IsInit; }
    void InitConfig() { m_IsInit = true; }

private:
    bool m_IsShow = false;
    bool m_IsInit = false;
    std::string exceptionError;
};
