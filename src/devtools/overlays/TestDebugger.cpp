/*
 * Dumps the blend shapes of a skinned mesh to the log when asked. `Awake` takes the shared mesh
 * from the renderer, `Update` watches the `grab` flag, and `Grab` walks through shapes, frames and
 * vertices. Without a renderer or a mesh it logs no shapes.
 */
#include "devtools/overlays/TestDebugger.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace BraskClient {

using namespace engine;

void TestDebugger::Awake() {
    if (!smr) {
        Log::Warning("TestDebugger: no skinned mesh is set");
        return;
    }
    sm = smr->SharedMesh();
    Log::Info(Format("{0}", sm ? sm->BlendShapeCount() : 0));
}

void TestDebugger::Update() {
    if (!grab) {
        return;
    }
    // Cleared first, so that one request gives one dump and not one in every frame.
    grab = false;
    Grab();
}

void TestDebugger::Grab() {
    if (!smr || !sm) {
        return;
    }
    for (int shape = 0; shape < sm->BlendShapeCount(); ++shape) {
        const BlendShape& blendShape = sm->GetBlendShape(shape);
        Log::Info(Format("{0} {1} {2}", shape, blendShape.name, static_cast<int>(blendShape.frames.size())));
        Log::Info(Format("{0}", smr->GetBlendShapeWeight(shape)));
        for (const BlendShapeFrame& frame : blendShape.frames) {
            Log::Info(Format("{0}", frame.weight));
            // The vertex data is written for shape 0 alone, which limits the size of the log;
            // later shapes stop at their frame weights.
            if (shape != 0) {
                continue;
            }
            // Each frame overwrites these members, so after a grab they hold the last frame of
            // shape 0.
            deltaVertices = frame.deltaVertices;
            deltaNormals = frame.deltaNormals;
            deltaTangents = frame.deltaTangents;
            Log::Info(Format("{0}", static_cast<int>(deltaVertices.size())));
            for (size_t vertex = 0; vertex < deltaVertices.size(); ++vertex) {
                // One line for each vertex, with just the x part of its delta: a frame of 3
                // vertices adds 3 lines after the count.
                Log::Info(Format("{0} {1}", static_cast<int>(vertex), deltaVertices[vertex].x));
            }
        }
    }
}

void TestDebugger::Describe(ClassBuilder<TestDebugger>& type) {
    type.Field("smr", &TestDebugger::smr, Saved | Scripted)
        .Field("sm", &TestDebugger::sm, Scripted)
        .Field("grab", &TestDebugger::grab, Saved | Scripted);
}

}  // namespace BraskClient
