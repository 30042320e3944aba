/*
 * Keeps a list of the enabled chunk roots, so that a chunk's scene can be found by the name of its
 * root object.
 */
#include "world/streaming/sectors/ChunkReference.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "world/streaming/sectors/Sector.h"

using namespace engine;

// Scans in the order of enabling, so of two references with the same name the one enabled first is
// returned.
Handle<ChunkReference> ChunkReference::Find(std::string_view name) {
    for (const Handle<ChunkReference> reference : s_all) {
        if (reference && reference->Name() == name) {
            return reference;
        }
    }
    return nullptr;
}

void ChunkReference::OnEnable() {
    s_all.push_back(Handle<ChunkReference>(this));
}

void ChunkReference::OnDisable() {
    std::erase(s_all, Handle<ChunkReference>(this));
}

void ChunkReference::Describe(ClassBuilder<ChunkReference>& type) {
    type.Field("RealSector", &ChunkReference::RealSector, Saved | Scripted)
        .Field("Recentered", &ChunkReference::Recentered, Saved | Scripted);
}
