/*
 * Keeps the list of enabled surfaces, which enter and leave it through OnEnable and OnDisable, and
 * registers the fields of the navigation components.
 */
#include "engine/navigation/NavMeshSurface.h"

namespace engine {
namespace {

// In order of enabling, which queries use to settle ties.
std::vector<Handle<NavMeshSurface>> s_enabled;

}  // namespace

std::span<const Handle<NavMeshSurface>> NavMeshSurface::Enabled() {
    // A view of the live list, not a copy: enabling or disabling a surface while iterating may
    // invalidate it.
    return s_enabled;
}

void NavMeshSurface::OnEnable() {
    s_enabled.emplace_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(s_enabled, Handle(this));
}

void NavMeshData::Describe(ClassBuilder<NavMeshData>&) {}

void NavMeshSurface::Describe(ClassBuilder<NavMeshSurface>& type) {
    // Early, so that the map is there when the scene's behaviours wake.
    type.ExecutionOrder(-1000)
        .Field("settings", &NavMeshSurface::settings, Saved)
        .Field("areaNames", &NavMeshSurface::areaNames, Saved)
        .Field("data", &NavMeshSurface::data, Saved | Scripted);
}

void NavMeshModifier::Describe(ClassBuilder<NavMeshModifier>& type) {
    type.Field("area", &NavMeshModifier::m_area, Saved).Field("ignore", &NavMeshModifier::m_ignore, Saved);
}

}  // namespace engine
