/*
 * Tests an encoding of blend shape deltas by a round trip through a compute shader. Start saves
 * the mesh's vertices, encodes the deltas and creates the buffers. Update acts on two flags that
 * are cleared as they are read: ApplyWeight uploads vertices and deltas, runs the shader and
 * writes the result into the mesh, and Revert puts the saved vertices back. OnDestroy reverts too,
 * because the mesh is shared and would keep the change.
 */
#include "character/blendshapes/VerifyDeltaSet.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/shader/ComputeShader.h"

using namespace engine;

namespace {

float LargestComponent(const Vector3& vector) {
    // Signs are dropped, so dividing a vector by this leaves each component between -1 and 1.
    return std::max({std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)});
}

}  // namespace

void VerifyDeltaSet::Start() {
    const auto renderer = GetComponent<SkinnedMeshRenderer>();
    // The mesh and the buffers are set only after this check, which is why the other methods test
    // them before use.
    if (!shader || !renderer || !renderer->SharedMesh() || renderer->SharedMesh()->BlendShapeCount() == 0) {
        throw Error("VerifyDeltaSet on '{}' needs its shader, and a skinned mesh with a blend shape.", Name());
    }
    mesh = renderer->SharedMesh();
    baseVertices = mesh->Vertices();
    const BlendShape& shape = mesh->GetBlendShape(0);
    Log::Info(shape.name);
    // One of each for every vertex; a frame that has fewer moves the rest by nothing.
    const auto perVertex = [this](std::vector<Vector3> deltas) {
        deltas.resize(mesh->VertexCount());
        return deltas;
    };
    const BlendShapeFrame& frame = shape.frames.front();
    deltaVertices = perVertex(frame.deltaVertices);
    deltaNormals = perVertex(frame.deltaNormals);
    deltaTangents = perVertex(frame.deltaTangents);
    // Rewrites deltaVertices in place, so it must run just once for each fill of the list.
    EncodeDeltas();

    vertBuffer = std::make_shared<GraphicsBuffer>(mesh->VertexCount(), sizeof(Vector3));
    blendshapeBuffer = std::make_shared<GraphicsBuffer>(mesh->VertexCount(), sizeof(Vector3));
    blendshapeMagnitudeBuffer = std::make_shared<GraphicsBuffer>(mesh->VertexCount(), sizeof(float));
    shader->SetFloat("maxMagnitude", maxMagnitude);
    Log::Info(ToText(maxMagnitude));
}

void VerifyDeltaSet::EncodeDeltas() {
    // The last one above 1, not the greatest: any scale decodes to the same deltas.
    maxMagnitude = 1;
    for (const Vector3& delta : deltaVertices) {
        // Largest components of 3 and then 2 give a scale of 2; the first delta then gets a
        // magnitude of 1.5, which decodes to 3 again.
        maxMagnitude = LargestComponent(delta) > 1 ? LargestComponent(delta) : maxMagnitude;
    }
    deltaVerticesMagnitude.clear();
    for (Vector3& delta : deltaVertices) {
        // While no delta exceeds 1, the size is 1 and the deltas are stored unscaled, with a
        // magnitude of 1.
        const float size = maxMagnitude > 1 ? LargestComponent(delta) : 1;
        deltaVerticesMagnitude.push_back(size / maxMagnitude);
        // Moves -1 to 1 into 0 to 1. With a scale of 2, (0, 3, 0) is stored as (0.5, 1, 0.5) with
        // magnitude 1.5. A zero delta has size 0 and skips the division; it becomes 0.5 throughout
        // with magnitude 0.
        delta = ((size > 0 ? delta / size : delta) + Vector3::One()) * 0.5f;
    }
}

void VerifyDeltaSet::Update() {
    if (std::exchange(bSetWeight, false) && mesh) {
        ApplyWeight();
    }
    // Comes second, so when both flags are set in one frame the mesh ends with its saved vertices.
    if (std::exchange(bRevert, false)) {
        Revert();
    }
}

void VerifyDeltaSet::ApplyWeight() {
    // Starts from the mesh as it is now, not from baseVertices, so repeated runs add up until a
    // revert.
    std::vector<Vector3> vertices = mesh->Vertices();
    vertBuffer->SetData(vertices);
    blendshapeBuffer->SetData(deltaVertices);
    blendshapeMagnitudeBuffer->SetData(deltaVerticesMagnitude);

    const int kernel = shader->FindKernel("Cul");
    shader->SetBuffer(kernel, "vertBuffer", vertBuffer);
    shader->SetBuffer(kernel, "blendshapeBuffer", blendshapeBuffer);
    shader->SetBuffer(kernel, "blendshapeMagnitudeBuffer", blendshapeMagnitudeBuffer);
    shader->SetFloat("weight", weightTest);
    shader->Dispatch(kernel, 4, 4, 1);

    vertBuffer->GetData(vertices);
    mesh->SetVertices(vertices);
}

void VerifyDeltaSet::Revert() const {
    if (mesh) {
        mesh->SetVertices(baseVertices);
    }
}

void VerifyDeltaSet::OnDestroy() {
    for (const auto& buffer : {vertBuffer, blendshapeBuffer, blendshapeMagnitudeBuffer}) {
        if (buffer) {
            buffer->Release();
        }
    }
    Revert();
}

void VerifyDeltaSet::Describe(ClassBuilder<VerifyDeltaSet>& type) {
    type.Field("weightTest", &VerifyDeltaSet::weightTest, Saved)
        .Field("bSetWeight", &VerifyDeltaSet::bSetWeight, Saved)
        .Field("bRevert", &VerifyDeltaSet::bRevert, Saved)
        .Field("shader", &VerifyDeltaSet::shader, Saved);
}
