#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

/// A vertical picker: after a drag the content settles so that one cell of `CellHeight` is selected, and the script
/// hears of every selection. Indices count from 1.
class UIScrollPos : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
    BRASK_CLASS(UIScrollPos, engine::Behaviour)

public:
    void Init();
    /// With `force` the content glides there.
    void SetPosByIndex(int index, bool force);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::LuaTable luaTable;
    engine::LuaFunction onSelectFunc;
    float CellHeight = 60;
    bool isUp = true;  ///< Held for the scripts.

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr int kFramesBetweenSettles = 2;

    engine::Routine Settle(float y, int index);
    void OnScrollValueChanged(engine::Vector2 value);
    void KillTweens();

    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::RectTransform> _scrollRectContent;
    float CellSpace = 0;
    int CellNum = 0;
    float ContentHeight = 0;
    bool _start = false;
    bool _anim = false;
    int _animIndex = 0;
    int _selectIndex = 0;
    std::vector<engine::TweenPtr> m_tweens;
    float startPos = 0;
    float endPos = 0;
    float iValue = -999;
    float newValue = -999;
    int waitFrame = 0;
    int waitNext = 0;
    bool beginD = false;
    float lastvalue = 0;
};
