#pragma once

#include "assets/RefSet.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

enum class ArrowType { None, Arrow1, Arrow2, Double };

/// Shows arrows at those ends of its object's scroll view beyond which there is more, and lets them bob. After a drag
/// it tells a script of every movement, until the next drag begins.
class ScrollArrow : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
    BRASK_CLASS(ScrollArrow, engine::Behaviour)

public:
    static constexpr std::string_view RootName = "Arrows";

    /// Finds the arrows' container, or makes it and loads two arrows into it.
    void Init();

    ArrowType GetArrowType() const { return _arrowType; }
    void SetArrowType(ArrowType type);
    bool WithTweener() const { return _withTweener; }
    void SetWithTweener(bool bobs);

    void OnBeginDrag(engine::PointerEventData& /*event*/) override { isEndDrag = false; }
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::LuaTable luaTable;
    engine::LuaFunction onEndDragFunc;
    engine::Handle<engine::GameObject> Arrow1;  ///< Left, or down.
    engine::Handle<engine::GameObject> Arrow2;  ///< Right, or up.
    engine::Handle<engine::RectTransform> Root;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateArrows();
    /// False when they are no longer wanted.
    bool AddArrows(engine::GameObject& sample, const BraskEngine::RefSetPtr& refSet);
    void DelayToInit();

    void OnValueChanged(engine::Vector2 position);
    void CheckArrow();
    bool IsInside() const;
    float ScrollPosition() const;

    void CheckTweener();
    /// `direction` is the way that the arrow first goes.
    void Bob(engine::Handle<engine::GameObject> arrow, engine::TweenPtr& tween, const engine::Vector3& direction);

    bool isEndDrag = false;
    ArrowType _arrowType = ArrowType::Double;
    bool _withTweener = false;
    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::TweenPtr _tweener1;
    engine::TweenPtr _tweener2;
};
