/*
 * Times a script that instantiates a template and destroys the copy against the same two calls
 * made from C++. Both sides copy a tree from MakeTemplate and free the destroyed objects once per
 * pass, so what is left between them is the way through Lua.
 */
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Instantiate.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaState.h"

// A script copies a template and frees the copy: what the binding adds to scene/instantiate's work.
namespace {

using namespace engine;

constexpr int kTemplateSize = 50;
constexpr int kChildrenEach = 4;

constexpr const char* kCopyAndFree = R"(
    local original = ...
    Engine.Object.DestroyImmediate(Engine.Object.Instantiate(original)))";

class Part : public Behaviour {
    BRASK_CLASS(Part, Behaviour)

public:
    int ticks = 0;
    float speed = 1;
    Handle<Transform> target;
};

void Part::Describe(ClassBuilder<Part>& type) {
    type.Field("ticks", &Part::ticks, Saved).Field("speed", &Part::speed, Saved).Field("target", &Part::target, Saved);
}

/// A detached tree of nodes, each with a part that refers to the root, as scene/instantiate copies.
Handle<GameObject> MakeTemplate() {
    std::vector<Handle<Transform>> nodes;
    for (int index = 0; index < kTemplateSize; ++index) {
        const Handle<GameObject> object = GameObject::CreateDetached("node");
        nodes.emplace_back(object->GetTransform());
        // The node was added just above, so front() is valid on the first pass too, and the root
        // refers to itself.
        object->AddComponent<Part>()->target = nodes.front();
        if (index > 0) {
            // Integer division gives each parent up to four children: node 20 goes under 4, and
            // node 21 under 5.
            nodes.back()->SetParent(nodes[(index - 1) / kChildrenEach]);
        }
    }
    return nodes.front()->GetGameObject();
}

void CopyFromScript(benchmark::State& state) {
    const auto lua = LuaState::CreateReady();
    // Loaded once, ahead of the loop, so that parsing the script isn't timed.
    const LuaFunction copyAndFree = lua->Load(kCopyAndFree);
    const Handle<GameObject> original = MakeTemplate();
    for (auto _ : state) {
        copyAndFree.Call(original);
        // Inside the loop, so that destroyed copies don't pile up from pass to pass.
        FreeDestroyedObjects();
    }
    DestroyImmediate(original);
    FreeDestroyedObjects();
}

void CopyFromCpp(benchmark::State& state) {
    const Handle<GameObject> original = MakeTemplate();
    for (auto _ : state) {
        DestroyImmediate(Instantiate(original));
        FreeDestroyedObjects();
    }
    DestroyImmediate(original);
    FreeDestroyedObjects();
}

const bench::Comparison kInstantiate("lua/instantiate", 1.2, CopyFromScript, CopyFromCpp);

}  // namespace
