/*
 * Copies the weights of five blend shapes into float properties of a material each frame, so that
 * wrinkles follow the expression. One table ties each shape to its field and its property. Update
 * walks it to write the values and OnDisable walks it to write zeros, so a new row is handled by
 * both.
 */
#include "character/blendshapes/Normalblend.h"

#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

struct Wrinkle {
    int shape;
    float Normalblend::* value;
    const char* property;
};

constexpr Wrinkle kWrinkles[] = {
    {3, &Normalblend::Browdown, "_NormalBlendBrowdown"},    {10, &Normalblend::MouthSmile, "_NormalBlendMouthSmile"},
    {15, &Normalblend::JawOpen, "_NormalBlendJawopen"},     {13, &Normalblend::EyeBlink, "_NormalBlendEyeBlink"},
    {19, &Normalblend::NoseSneer, "_NormalBlendNoseSneer"},
};

constexpr float kFullWeight = 100;

}  // namespace

void Normalblend::Start() {
    skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
}

void Normalblend::Update() {
    const Handle<Mesh> skinnedMesh = skinnedMeshRenderer ? skinnedMeshRenderer->SharedMesh() : nullptr;
    // Leaving here keeps the last values on the material; setting Open to 0 freezes the wrinkles,
    // and OnDisable is what clears them.
    if (Open == 0 || !skinnedMesh || !material) {
        return;
    }
    for (const auto& [shape, value, property] : kWrinkles) {
        const bool hasShape = shape < skinnedMesh->BlendShapeCount();
        // A mesh with too few shapes gives 0 rather than a read past its end. A weight of 50
        // becomes 0.5.
        this->*value = hasShape ? skinnedMeshRenderer->GetBlendShapeWeight(shape) / kFullWeight : 0;
        material->SetFloat(property, this->*value);
    }
}

void Normalblend::OnDisable() {
    if (!material) {
        return;
    }
    for (const Wrinkle& wrinkle : kWrinkles) {
        material->SetFloat(wrinkle.property, 0);
    }
}

void Normalblend::Describe(ClassBuilder<Normalblend>& type) {
    type.Field("Open", &Normalblend::Open, Saved).Field("material", &Normalblend::material, Saved);
}
