/*
 * Keeps handles to the registered clippers in one shared list and calls them in turn when clipping
 * is performed. Handles of destroyed components equal null and are swept out at the start of that
 * pass.
 */
#include "engine/canvas/masks/ClipperRegistry.h"

#include "engine/base/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Handle<Component>> s_clippers;

bool IsRegistered(Handle<Component> clipper) {
    return std::ranges::find(s_clippers, clipper) != s_clippers.end();
}

}  // namespace

void ClipperRegistry::Register(Component& clipper) {
    if (!clipper.Is<IClipper>()) {
        throw Error("A {} cannot be registered as a clipper.", clipper.GetClass().Name());
    }
    // A second entry would make the component clip twice in a pass.
    if (!IsRegistered(&clipper)) {
        s_clippers.push_back(&clipper);
    }
}

void ClipperRegistry::Unregister(Component& clipper) {
    std::erase(s_clippers, &clipper);
}

void ClipperRegistry::PerformClipping() {
    std::erase(s_clippers, nullptr);
    // Walks a copy, since a clipper may change the list while it runs. The second lookup skips
    // those removed meanwhile, and new ones wait for the next pass.
    for (const Handle<Component> clipper : std::vector(s_clippers)) {
        if (clipper && IsRegistered(clipper)) {
            Guarded("PerformClipping", [&] { clipper->As<IClipper>()->PerformClipping(); });
        }
    }
}

}  // namespace engine
