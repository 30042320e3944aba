/*
 * Keeps the list of enabled sectors and answers which of them a box touches, measuring each sector
 * anew for every question.
 */
#include "world/streaming/sectors/Sector.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/streaming/sectors/SectorMember.h"

using namespace engine;

Bounds Sector::GetBounds() const {
    Bounds bounds(GetTransform()->Position() + BoundsCenter, BoundsSize);
    // The proxy's bounds are in world space already, so they are not shifted by the sector's
    // position as `BoundsCenter` is.
    if (ChildProxy) {
        bounds.Encapsulate(ChildProxy->TotalBounds);
    }
    return bounds;
}

void Sector::GetContaining(std::vector<Handle<Sector>>& into, const Bounds& box) {
    // Cleared first, so a caller can use one vector again and again without old results staying in
    // it.
    into.clear();
    for (const Handle<Sector> sector : s_all) {
        if (sector && sector->GetBounds().Intersects(box)) {
            into.push_back(sector);
        }
    }
}

void Sector::OnEnable() {
    s_all.push_back(Handle<Sector>(this));
}

void Sector::OnDisable() {
    std::erase(s_all, Handle<Sector>(this));
}

void Sector::Describe(ClassBuilder<Sector>& type) {
    type.Field("BoundsCenter", &Sector::BoundsCenter, Saved | Scripted)
        .Field("BoundsSize", &Sector::BoundsSize, Saved | Scripted)
        .Field("Frozen", &Sector::Frozen, Saved | Scripted)
        .Field("ChildProxy", &Sector::ChildProxy, Saved | Scripted)
        .Method("GetBounds", &Sector::GetBounds, Scripted);
}
