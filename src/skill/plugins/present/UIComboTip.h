#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Font;
class TextGraphic;
}  // namespace engine

/// The combo counter: each hit counts one more, shows the counter fully, switches its font by combo level and shakes
/// it. Ten seconds after the last hit it has faded out, over the last five, and starts again from nothing.
class UIComboTip : public engine::Behaviour {
    BRASK_CLASS(UIComboTip, engine::Behaviour)

public:
    static constexpr float kShownSeconds = 10;
    static constexpr float kFadeSeconds = 5;

    std::vector<engine::Handle<engine::Font>> Fontlist;  ///< One for each level, 0 to 4.
    engine::Handle<engine::CanvasGroup> HitCanvas;
    engine::Handle<engine::TextGraphic> HitText;
    engine::Handle<engine::TextGraphic> FontType;  ///< Follows the count's font.

    void ResetComboNum();
    /// One more hit.
    void SetComboNum();
    void GetHitLevel();
    /// The combo level of a count: 0 up to 5 hits, then 1, 2, 3 and 4 from 6, 11, 21 and 51.
    static int LevelOf(int count);

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyFont(int level);
    bool IsFading() const;

    float _deltaTime = 0;
    int _hitNum = 0;
    int _hitLevel = 0;
    int _oldLevel = 0;
    engine::TweenPtr _tweener;
};
