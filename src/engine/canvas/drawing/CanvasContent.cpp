/*
 * Walks the hierarchy depth first and records each graphic as a member, with the steps that draw
 * it in order. CollectObject handles the object's group and graphic, CollectChildren its clip and
 * children, and the two call each other by way of CollectGraphic. The scope is passed by value, so
 * what an object adds holds for its subtree and not for its siblings.
 */
#include "engine/canvas/drawing/CanvasContent.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/masks/SoftMask.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

/// What an 8-bit stencil can count. Masks nested deeper cut nothing more.
constexpr int kDeepestStencil = 255;

template <class T>
T* Running(const Transform& transform) {
    for (Component* component : transform.GetGameObject()->Components()) {
        if (T* match = component->As<T>(); match && match->IsActiveAndEnabled()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
int Append(std::vector<T>& list, const T& item) {
    list.push_back(item);
    return static_cast<int>(list.size()) - 1;
}

}  // namespace

void CanvasContent::Collect(Canvas& canvas) {
    members.clear();
    steps.clear();
    m_unreportedPlaces.clear();
    groups.assign(1, {});
    clips.assign(1, {});
    softMasks.assign(1, {});
    CollectObject(*canvas.GetTransform(), &canvas, {});
}

bool CanvasContent::WasReorderedSilently() const {
    return std::ranges::any_of(m_unreportedPlaces, [](const Place& place) {
        // A child that has since been destroyed counts as a change too.
        return !place.transform || place.transform->GetSiblingIndex() != place.siblingIndex;
    });
}

void CanvasContent::CollectObject(const Transform& transform, Canvas* canvas, Scope scope) {
    if (CanvasGroup* group = Running<CanvasGroup>(transform)) {
        scope.group = Append(groups, {group, scope.group});
    }
    if (Graphic* graphic = Running<Graphic>(transform)) {
        CollectGraphic(*graphic, canvas, scope);
    } else {
        CollectChildren(transform, canvas, scope);
    }
}

void CanvasContent::CollectChildren(const Transform& transform, Canvas* canvas, Scope scope) {
    // Looked up only here, after the object's own graphic has taken its scope, so a mask clips its
    // children but not itself.
    if (RectMask2D* mask = Running<RectMask2D>(transform)) {
        scope.clip = Append(clips, {mask, scope.clip});
    }
    for (Transform* child : transform.Children()) {
        if (!child->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        const size_t earlierMembers = members.size();
        Canvas* nested = child->GetComponent<Canvas>();
        if (!nested || (nested->IsActive() && !nested->OverrideSorting())) {
            CollectObject(*child, nested ? nested : canvas, scope);
        }
        // Children that brought in no graphics cannot affect the order, so they are not watched.
        if (members.size() > earlierMembers && !transform.Is<RectTransform>()) {
            m_unreportedPlaces.push_back({child, child->GetSiblingIndex()});
        }
    }
}

void CanvasContent::CollectGraphic(Graphic& graphic, Canvas* canvas, Scope scope) {
    const Transform& transform = *graphic.GetTransform();
    const int member = Append(members, {&graphic, canvas, scope.group});
    Mask* mask = Running<Mask>(transform);
    if (!mask || mask->ShowMaskGraphic()) {
        // A graphic that is not maskable escapes clips, soft masks and stencil, but still fades
        // with its groups, as the member keeps its group index.
        steps.push_back({member, Role::Draw, graphic.IsMaskable() ? scope : Scope{}});
    }

    Scope inside = scope;
    if (SoftMask* soft = mask ? mask->As<SoftMask>() : nullptr) {
        inside.softMask = Append(softMasks, {soft, scope.softMask, member});
    } else if (mask && scope.stencilDepth < kDeepestStencil) {
        ++inside.stencilDepth;
    }
    const bool usesStencil = inside.stencilDepth > scope.stencilDepth;
    if (usesStencil) {
        // Both mask steps carry the outer scope, since StencilFor adds the one level itself. An
        // outermost mask with one child gives Draw at 0, OpenMask at 0, Draw at 1 and CloseMask at
        // 0.
        steps.push_back({member, Role::OpenMask, scope});
    }
    CollectChildren(transform, canvas, inside);
    if (usesStencil) {
        steps.push_back({member, Role::CloseMask, scope});
    }
}

}  // namespace engine
