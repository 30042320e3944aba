/*
 * Tracks which mesh is shown and which belongs to this filter alone, passing both setters through
 * `SetSharedMesh` so that a renderer beside it drops its old bounds.
 */
#include "engine/graphics/MeshFilter.h"

#include "engine/content/Resources.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {

void MeshFilter::SetSharedMesh(Handle<Mesh> mesh) {
    m_mesh = mesh;
    if (const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>()) {
        renderer->InvalidateBounds();
    }
}

Handle<Mesh> MeshFilter::GetMesh() {
    // Two empty handles compare equal, hence the separate null test. A different shared mesh set
    // later breaks the match, so the next call copies again.
    if (!m_mesh || m_mesh != m_ownMesh) {
        const Handle<Mesh> copy = CreateObject<Mesh>();
        if (m_mesh) {
            copy->SetName(m_mesh->Name() + " Instance");
            copy->SetData(m_mesh->Data());
        }
        Resources::UnloadWhenUnused(copy);
        SetMesh(copy);
    }
    return m_mesh;
}

void MeshFilter::SetMesh(Handle<Mesh> mesh) {
    m_ownMesh = mesh;
    SetSharedMesh(mesh);
}

void MeshFilter::Describe(ClassBuilder<MeshFilter>& type) {
    type.Property("sharedMesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh, Saved | Scripted)
        .Property("mesh", &MeshFilter::GetMesh, &MeshFilter::SetMesh, Scripted);
}

}  // namespace engine
