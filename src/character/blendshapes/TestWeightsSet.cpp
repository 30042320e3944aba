/*
 * Plays baked blend shape weights by writing them into a renderer's property block. Start loads
 * the weights and the delta texture by the object's name and describes the texture to the shader;
 * Update then turns the running time into a frame, and ShowWeights writes the weight of each entry
 * for it. Each write first reads the renderer's block into m_block, changes it and sets it back,
 * so that values already in the block go along. TestDeltasSet does the same with the on/off switch
 * alone.
 */
#include "character/blendshapes/TestWeightsSet.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

/// A list that is too short holds its last weight.
float WeightAt(const propertyWeightInfo& entry, int frame) {
    // An empty list must leave here: below, the upper bound would be -1, and std::clamp is
    // undefined when that lies under the lower bound.
    if (!entry.propertyWeights || entry.propertyWeights->empty()) {
        return 0;
    }
    return (*entry.propertyWeights)[std::clamp<ptrdiff_t>(frame, 0, std::ssize(*entry.propertyWeights) - 1)];
}

}  // namespace

void TestWeightsSet::Start() {
    bSFrameWeights = Resources::Load<BSFrameWeights>(Name());
    bSDeltaVerticesTex = Resources::Load<Texture>("BSTex/blendShape/BS_DeltaVertices_" + Name());
    smr = GetComponent<SkinnedMeshRenderer>();
    if (smr) {
        ShowDeltas();
    }
    if (bsClip) {
        // A clip of 2 seconds at 30 frames a second gives 60 frames of about 0.033 seconds.
        frameSum = Mathf::ToInt(bsClip->Length() * bsClip->FrameRate());
        updateTime = 1.0 / bsClip->FrameRate();
    }
}

void TestWeightsSet::ShowDeltas() {
    vertexCount = smr->SharedMesh() ? smr->SharedMesh()->VertexCount() : 0;
    smr->GetPropertyBlock(m_block);
    if (bSDeltaVerticesTex) {
        resolution = bSDeltaVerticesTex->Width();
        // The cast keeps the fraction that the rounding up needs: 5000 vertices in a texture 1024
        // wide give 4.88, so 5 rows.
        steps = Mathf::CeilToInt(static_cast<double>(vertexCount) / resolution);
        m_block.SetTexture("_blendShapeDeltaVertTex", bSDeltaVerticesTex);
    }
    m_block.SetInt(TestDeltasSet::SHOW_MOTION, 1);
    m_block.SetInt("_Steps", steps);
    smr->SetPropertyBlock(m_block);
}

void TestWeightsSet::Update() {
    if (bsClip && bSFrameWeights) {
        if (actionTime < bsClip->Length()) {
            // Shown before the time moves on, so that each round begins with frame 0.
            ShowWeights(Mathf::ToInt(actionTime * bsClip->FrameRate()));
        }
        actionTime += Time::DeltaTime();
    }
    // The exchange stands first so that a reset request is used up even in the frame in which the
    // clip ends. The time restarts at 0 and does not carry over what ran past the end.
    if (std::exchange(bReset, false) || (bsClip && actionTime > bsClip->Length())) {
        actionTime = 0;
    }
    // Must follow the playback above, whose weights it overwrites with zeros in the same frame.
    if (bStop) {
        ShowWeights(std::nullopt);
    }
}

void TestWeightsSet::ShowWeights(std::optional<int> frame) {
    if (!smr || !bSFrameWeights) {
        return;
    }
    smr->GetPropertyBlock(m_block);
    for (const propertyWeightInfo& entry : bSFrameWeights->m_testList) {
        m_block.SetFloat(entry.propertyName, frame ? WeightAt(entry, *frame) : 0);
    }
    smr->SetPropertyBlock(m_block);
}

void TestWeightsSet::TestWeightsIfSaved() const {
    if (!bSFrameWeights) {
        return;
    }
    Log::Info(ToText(bSFrameWeights->m_testList.size()));
    // An entry without a list is reported; one whose list is empty is passed over without a line.
    for (const auto& [name, weights] : bSFrameWeights->m_testList) {
        if (!weights) {
            Log::Info(name + ": weight list null");
        } else if (!weights->empty()) {
            Log::Info(Concat(name, ": weight list length is ", weights->size()));
        }
    }
}

void TestWeightsSet::OnDestroy() {
    Resources::UnloadAsset(bSFrameWeights);
}

void TestDeltasSet::Start() {
    // A group that was set by hand is kept as it is; its empty slots are skipped below.
    if (mRenderGroup.empty()) {
        mRenderGroup = GetComponentsInChildren<Renderer>();
    }
    for (Renderer* renderer : mRenderGroup) {
        if (renderer) {
            renderer->GetPropertyBlock(m_block);
            m_block.SetInt(SHOW_MOTION, showMotion);
            renderer->SetPropertyBlock(m_block);
        }
    }
}

void propertyWeightInfo::Describe(ClassBuilder<propertyWeightInfo>& type) {
    type.Field("propertyName", &propertyWeightInfo::propertyName, Saved)
        .Field("propertyWeights", &propertyWeightInfo::propertyWeights, Saved);
}

void BSFrameWeights::Describe(ClassBuilder<BSFrameWeights>& type) {
    type.Field("m_testList", &BSFrameWeights::m_testList, Saved);
}

void TestWeightsSet::Describe(ClassBuilder<TestWeightsSet>& type) {
    type.Field("bsClip", &TestWeightsSet::bsClip, Saved)
        .Field("bReset", &TestWeightsSet::bReset, Saved)
        .Field("bStop", &TestWeightsSet::bStop, Saved)
        .Method("TestWeightsIfSaved", &TestWeightsSet::TestWeightsIfSaved, ByName);
}

void TestDeltasSet::Describe(ClassBuilder<TestDeltasSet>& type) {
    type.Field("showMotion", &TestDeltasSet::showMotion, Saved)
        .Field("mRenderGroup", &TestDeltasSet::mRenderGroup, Saved)
        .Method("OnDispose", &TestDeltasSet::OnDispose, ByName);
}
