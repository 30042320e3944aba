#pragma once

#include "engine/device/Screen.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace ResolutionAdapter {

/// Moves a panel at the screen's edge clear of the notch: when it wakes, and when the device is turned. It always
/// starts from where the panel woke.
class UIAdapter : public engine::Behaviour {
    BRASK_CLASS(UIAdapter, engine::Behaviour)

public:
    enum class AdapterType {
        Left = 1,
        Right,
        Center,  ///< A stretched panel shrinks on both sides.
        Lower,   ///< Rises by its margin alone.
    };

    AdapterType m_adapterType = AdapterType::Left;
    /// Only on a device with a notch.
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_LowerMargin = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    void Adapter();
    void ClearNotch(float offset);

    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Vector2 _originalPos;
    engine::Vector2 _originalMin;
    engine::Vector2 _originalMax;
    engine::ScreenOrientation _lastOrientation{};
};

}  // namespace ResolutionAdapter
