/*
 * Keeps two lists of followers, the live ones and the recycled ones, and sorts the live list by
 * distance at intervals. Followers enter through `AddUIlist`, move over with `onReycle` and leave
 * with `onRemove`; the first two keep a follower out of the other list. `Resort` runs from either
 * `Update` or `LateUpdate`, as `IsLateUpdate` says, and touches only siblings whose place has
 * changed.
 */
#include "ui/world/UITopInfoManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/world/UIFollowTarget.h"

using namespace engine;

namespace {

constexpr size_t kListCapacity = 20;

template <class List>
bool Contains(const List& list, UIFollowTarget& uiF) {
    return std::find(list.begin(), list.end(), Handle<UIFollowTarget>(&uiF)) != list.end();
}

template <class List>
bool Erase(List& list, UIFollowTarget& uiF) {
    const auto found = std::find(list.begin(), list.end(), Handle<UIFollowTarget>(&uiF));
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

/// A distance that is not a number sorts as the nearest, so the order stays strict.
float SortKey(const UIFollowTarget& uiF) {
    // Two such distances compare as equal; `std::sort` needs this, as a raw NaN would break its
    // ordering rules.
    return std::isnan(uiF.dis) ? -std::numeric_limits<float>::infinity() : uiF.dis;
}

}  // namespace

void UITopInfoManager::Awake() {
    UIlist.reserve(kListCapacity);
    reyclelist.reserve(kListCapacity);
}

void UITopInfoManager::AddParent(UIFollowTarget& uiF) {
    const Handle<Transform> parent = uiF.iChat ? ChatTransform : TextRootTransform;
    uiF.GetTransform()->SetParent(parent, true);
}

void UITopInfoManager::AddUIlist(UIFollowTarget& uiF) {
    if (!Contains(UIlist, uiF)) {
        UIlist.emplace_back(&uiF);
    }
    Erase(reyclelist, uiF);
}

void UITopInfoManager::onReycle(UIFollowTarget& uiF) {
    Erase(UIlist, uiF);
    if (!Contains(reyclelist, uiF)) {
        reyclelist.emplace_back(&uiF);
    }
}

void UITopInfoManager::onRemove(UIFollowTarget& uiF) {
    // A follower is in one list at most, so the second is searched only when the first has no
    // match.
    if (!Erase(UIlist, uiF)) {
        Erase(reyclelist, uiF);
    }
}

int UITopInfoManager::sortUI(const UIFollowTarget& a, const UIFollowTarget& b) {
    // Farther sorts first: distances 4, 10 and 7 end up as 10, 7, 4 and get the places 2, 0 and 1.
    if (SortKey(a) > SortKey(b)) {
        return -1;
    }
    return SortKey(a) < SortKey(b) ? 1 : 0;
}

void UITopInfoManager::UIListUpdate() {
    // Walks a copy, so that a step may add or remove followers without spoiling the loop.
    for (const Handle<UIFollowTarget>& follower : std::vector(UIlist)) {
        if (follower) {
            follower->LateStep();
        }
    }
}

Routine UITopInfoManager::onHideOperation(Handle<UIFollowTarget> uiF) {
    // The handle is taken by value because the routine outlives the call, and tested after the
    // wait because the follower can be destroyed meanwhile.
    co_await EndOfFrame();
    if (uiF) {
        uiF->GetTransform()->SetParent(ReycleTransform, true);
    }
}

void UITopInfoManager::Update() {
    if (!IsLateUpdate) {
        Resort();
    }
}

void UITopInfoManager::LateUpdate() {
    if (IsLateUpdate) {
        Resort();
    }
}

void UITopInfoManager::Resort() {
    // Counts calls, not time: with `FrameThresh` = 2, two calls only count and the third sorts.
    if (framIndex < FrameThresh) {
        ++framIndex;
        return;
    }
    framIndex = 0;
    // Dead handles must go before the sort, whose comparison dereferences both sides.
    std::erase_if(UIlist, [](const Handle<UIFollowTarget>& follower) { return !follower; });
    if (UIlist.size() < 2) {
        return;
    }
    std::sort(UIlist.begin(), UIlist.end(),
              [](const Handle<UIFollowTarget>& a, const Handle<UIFollowTarget>& b) { return sortUI(*a, *b) < 0; });
    for (size_t i = 0; i < UIlist.size(); ++i) {
        UIFollowTarget& follower = *UIlist[i];
        if (follower.index != static_cast<float>(i)) {
            follower.GetTransform()->SetSiblingIndex(static_cast<int>(i));
            follower.index = static_cast<float>(i);
        }
    }
}

void UITopInfoManager::Describe(ClassBuilder<UITopInfoManager>& type) {
    using Self = UITopInfoManager;
    type.Field("TextRootTransform", &Self::TextRootTransform, Saved)
        .Field("ChatTransform", &Self::ChatTransform, Saved)
        .Field("ReycleTransform", &Self::ReycleTransform, Saved)
        .Field("framIndex", &Self::framIndex, Saved)
        .Field("FrameThresh", &Self::FrameThresh, Saved)
        .Field("IsLateUpdate", &Self::IsLateUpdate, Saved);
}
