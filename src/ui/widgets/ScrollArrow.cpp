/*
 * Keeps two arrow objects in step with a scroll view. `Awake` looks up the view before it calls
 * `Init`, because the arrows are placed by its axis; if there is no container, they are loaded and
 * arrive later in `AddArrows`. That arrival and the timer set in `Start` can come in either order,
 * so both run `CheckTweener` and then `CheckArrow`. Afterwards scroll events, ended drags and
 * changes of the type lead to `CheckArrow`. Where a view scrolls both ways, the horizontal axis
 * decides throughout.
 */
#include "ui/widgets/ScrollArrow.h"

#include <cmath>

#include "assets/AssetNode.h"
#include "assets/ResourcesManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "ui/graphics/PolyImage.h"

using namespace engine;
using namespace BraskEngine;

namespace {

/// This near to an end, it counts as reached.
constexpr float Tolerance = 0.005f;
constexpr float kInitDelay = 0.04f;
constexpr float kBobSeconds = 0.618f;
// A picture 50 units high swings by 30.9.
constexpr float kBobShareOfHeight = 0.618f;

/// The sample points down.
struct Placement {
    const char* name;
    float degrees;
    Vector2 anchor;
};

// Index 0 belongs to the end at position 0 and so to `Arrow1`, index 1 to position 1 and `Arrow2`.
// Turned by -90 degrees, a sample that points down points left.
constexpr Placement kHorizontal[] = {{"Left", -90, {0, 0.5f}}, {"Right", 90, {1, 0.5f}}};
constexpr Placement kVertical[] = {{"Down", 0, {0.5f, 0}}, {"Up", 180, {0.5f, 1}}};

void Place(GameObject& arrow, const Placement& placement) {
    const Handle<RectTransform> rect = arrow.GetOrAddComponent<RectTransform>();
    arrow.SetName(placement.name);
    rect->SetLocalEulerAngles({0, 0, placement.degrees});
    // The middle of the lower edge, where the unturned sample points, so that the arrow turns
    // about its tip.
    rect->SetPivot({0.5f, 0});
    rect->SetAnchorMin(placement.anchor);
    rect->SetAnchorMax(placement.anchor);
}

/// Past an end, or within the tolerance of it.
bool IsReached(float position, float end) {
    // For the end 1, positions 0.996 and 1.03 count as reached, 0.99 does not. `end` has to be 0
    // or 1, as the first test takes any other value for 1.
    return (end == 0 ? position < 0 : position > 1) || std::abs(position - end) <= Tolerance;
}

void Show(Handle<GameObject> arrow, bool isShown) {
    if (arrow) {
        arrow->SetActive(isShown);
    }
}

}  // namespace

// A container that is already set or found by name prevents the loading. Its arrows are not
// searched for, so they have to come through the fields `Arrow1` and `Arrow2`.
void ScrollArrow::Init() {
    if (!Root) {
        Root = GetTransform()->Find(RootName).As<RectTransform>();
    }
    if (!Root) {
        CreateArrows();
    }
}

void ScrollArrow::SetArrowType(ArrowType type) {
    _arrowType = type;
    CheckArrow();
}

// Switching off does not stop a running tween here: the step callback set in `Bob` pauses it at
// its next turning point.
void ScrollArrow::SetWithTweener(bool bobs) {
    _withTweener = bobs;
    CheckTweener();
}

void ScrollArrow::OnEndDrag(PointerEventData& /*event*/) {
    isEndDrag = true;
    CheckArrow();
}

void ScrollArrow::Awake() {
    _scrollRect = GetComponent<ScrollRect>();
    Init();
}

void ScrollArrow::Start() {
    // Invoked by name, so the string must match the entry in `Describe`.
    Invoke("DelayToInit", kInitDelay);
}

void ScrollArrow::OnEnable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged += Bind(this, &ScrollArrow::OnValueChanged);
    }
}

void ScrollArrow::OnDisable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged -= Bind(this, &ScrollArrow::OnValueChanged);
    }
}

void ScrollArrow::OnDestroy() {
    Destroy(std::exchange(Arrow1, nullptr));
    Destroy(std::exchange(Arrow2, nullptr));
}

void ScrollArrow::CreateArrows() {
    Root = GameObject::Create(std::string(RootName))->AddComponent<RectTransform>();
    Root->SetParent(GetTransform(), false);
    Root->SetAnchorMin(Vector2::Zero());
    Root->SetAnchorMax(Vector2::One());
    // Stretched over the whole object, so that the anchors in the placement tables refer to this
    // object's edges.
    Root->SetOffsets(Vector2::Zero(), Vector2::Zero());

    // Not bound to this component: the set must be released also when that has died.
    const RefSetPtr refSet = RefSet::New();
    const auto onLoaded = [self = Handle(this), refSet](const AssetLoaderPtr& loader, const auto& /*data*/) {
        const Handle<GameObject> sample = loader->AssetAs<GameObject>();
        // The order matters: the component may have died during the load and the sample may be
        // missing, and both are used by the last call. If the arrows were added, the set is not
        // released here.
        if (!self || !sample || !self->AddArrows(*sample, refSet)) {
            refSet->ReleaseRef();
        }
    };
    ResourcesManager::Instance()->StartLoadResource("ScrollArrow", refSet, onLoaded);
}

bool ScrollArrow::AddArrows(GameObject& sample, const RefSetPtr& refSet) {
    // Arrows may have been assigned, or the container destroyed, while the load ran. The caller
    // then releases the set.
    if (Arrow1 || Arrow2 || !Root) {
        return false;
    }
    const auto addArrow = [&](int end) {
        const Handle<GameObject> arrow = Instantiate(&sample, Root);
        arrow->GetOrAddComponent<AssetNode>()->AddRef(refSet);
        arrow->GetTransform()->SetLocalScale(Vector3::One());
        // Without a scroll axis the copies keep the sample's own placement.
        if (_scrollRect && (_scrollRect->horizontal || _scrollRect->vertical)) {
            Place(*arrow, _scrollRect->horizontal ? kHorizontal[end] : kVertical[end]);
        }
        return arrow;
    };
    Arrow1 = addArrow(0);
    Arrow2 = addArrow(1);
    // They may have come later than `DelayToInit`.
    CheckTweener();
    CheckArrow();
    return true;
}

void ScrollArrow::DelayToInit() {
    CheckTweener();
    Show(Arrow1, true);
    Show(Arrow2, true);
    // Has to come last, so that its hiding wins over the two calls above.
    CheckArrow();
}

void ScrollArrow::OnValueChanged(Vector2 /*position*/) {
    if (isEndDrag) {
        onEndDragFunc.Call(luaTable);
    }
    CheckArrow();
}

void ScrollArrow::CheckArrow() {
    if (_arrowType == ArrowType::None || IsInside()) {
        Show(Arrow1, false);
        Show(Arrow2, false);
        return;
    }
    const float position = ScrollPosition();
    if (_arrowType != ArrowType::Arrow2) {
        Show(Arrow1, !IsReached(position, 0));
    }
    if (_arrowType != ArrowType::Arrow1) {
        Show(Arrow2, !IsReached(position, 1));
    }
}

// A missing view or content counts as fitting. `CheckArrow` relies on this: it returns before
// `ScrollPosition`, which uses the view without a test.
bool ScrollArrow::IsInside() const {
    if (!_scrollRect || !_scrollRect->content) {
        return true;
    }
    const int axis = _scrollRect->horizontal ? 0 : 1;
    return _scrollRect->GetRectTransform()->GetRect().Size()[axis] >= _scrollRect->content->GetRect().Size()[axis];
}

float ScrollArrow::ScrollPosition() const {
    if (_scrollRect->horizontal) {
        return _scrollRect->HorizontalNormalizedPosition();
    }
    return _scrollRect->vertical ? _scrollRect->VerticalNormalizedPosition() : 0;
}

// May run before the arrows have loaded: `Bob` then finds no picture and does nothing, and
// `AddArrows` calls this again.
void ScrollArrow::CheckTweener() {
    if (_scrollRect && _withTweener) {
        const Vector3 direction = _scrollRect->horizontal ? -Vector3::Right() : Vector3::Up();
        Bob(Arrow1, _tweener1, direction);
        Bob(Arrow2, _tweener2, -direction);
    }
}

void ScrollArrow::Bob(Handle<GameObject> arrow, TweenPtr& tween, const Vector3& direction) {
    // A live tween is resumed, not replaced. A second one would start from wherever the arrow is
    // in its swing and pull against the first.
    if (tween && tween->IsActive()) {
        tween->Play();
        return;
    }
    const Handle<PolyImage> image = arrow ? arrow->GetComponentInChildren<PolyImage>(true) : nullptr;
    if (!image) {
        return;
    }
    const float reach = kBobShareOfHeight * image->GetRectTransform()->SizeDelta().y;
    Transform& transform = *arrow->GetTransform();
    tween = Tweens::LocalMove(transform, transform.LocalPosition() + direction * reach, kBobSeconds)
                ->SetLoops(Tween::kForever, LoopType::Yoyo);
    // The callback is stored in the tween itself, so a shared pointer in it would keep the tween
    // alive for ever; hence the weak one.
    tween->OnStepComplete(Bind(this, [this, bobbing = std::weak_ptr(tween)] {
        if (!_withTweener) {
            bobbing.lock()->Pause();
        }
    }));
}

void ScrollArrow::Describe(ClassBuilder<ScrollArrow>& type) {
    using Self = ScrollArrow;
    BRASK_ENUM(ArrowType, None, Arrow1, Arrow2, Double);
    type.Field("luaTable", &Self::luaTable, Scripted)
        .Field("onEndDragFunc", &Self::onEndDragFunc, Scripted)
        .Field("_arrowType", &Self::_arrowType, Saved)
        .Field("_withTweener", &Self::_withTweener, Saved)
        .Field("Arrow1", &Self::Arrow1, Saved | Scripted)
        .Field("Arrow2", &Self::Arrow2, Saved | Scripted)
        .Field("Root", &Self::Root, Saved | Scripted)
        .Property("ArrowType", &Self::GetArrowType, &Self::SetArrowType, Scripted)
        .Property("WithTweener", &Self::WithTweener, &Self::SetWithTweener, Scripted)
        .Method("Init", &Self::Init, Scripted)
        .Method("OnBeginDrag", &Self::OnBeginDrag, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted)
        .Method("DelayToInit", &Self::DelayToInit, ByName);
}
