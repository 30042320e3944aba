/*
 * Times the swaying of bone chains on 50 moving characters in two ways: through MWSwayBone
 * components stepped by FrameLoop, and through a hand-written simulation over arrays. Both sides
 * hang their chains by ChainPlace and move their characters by Step, so they stay alike only while
 * they share these and the constants. The array side keeps its state in Chain, which Simulate
 * poses, moves, constrains and writes back once a frame.
 */
#include <array>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "character/sway/MWSwayBone.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"

namespace {

using namespace engine;
using Morwen::Animation::MWSwayBone;

constexpr int kCharacters = 50;
constexpr int kChains = 4;
// Link 0 is the chain's own top, so a chain has seven links below it and is 0.7 long.
constexpr int kLinks = 8;
constexpr float kLink = 0.1f;
constexpr float kFrame = 1.0f / 30;
constexpr float kElasticity = 0.1f;
constexpr float kStiffness = 0.1f;
constexpr float kDamping = 0.1f;

/// Where chain `chain` hangs from, around the character's root.
Vector3 ChainPlace(int chain) {
    // Chains 0 to 3 get x = -0.3, -0.1, 0.1 and 0.3, evenly about the middle.
    return {0.2f * static_cast<float>(chain) - 0.3f, 1.5f, -0.1f};
}

/// Every frame each character steps along x, and turns a little, so that every chain swings.
Vector3 Step(int frame) {
    // A displacement, not a place: z gains one unit a second, and x sways with a period of about
    // 21 frames.
    return {0.05f * Mathf::Sin(0.3f * static_cast<float>(frame)), 0, kFrame};
}

void Ours(benchmark::State& state) {
    // Below the top character quality, as the baseline: one step a frame, with the low-overhead parameters.
    Halvar::SRP::CustomGraphicsSettings::characterQuality = eGradeSettingLevel::High;
    std::vector<Handle<GameObject>> characters;
    for (int index = 0; index < kCharacters; ++index) {
        const Handle<GameObject> character = GameObject::Create("Character");
        character->GetTransform()->SetPosition({static_cast<float>(index), 0, 0});
        for (int chain = 0; chain < kChains; ++chain) {
            Handle<Transform> parent = GameObject::Create("Chain")->GetTransform();
            parent->SetParent(character->GetTransform(), false);
            parent->SetLocalPosition(ChainPlace(chain));
            const Handle<MWSwayBone> sway = parent->GetGameObject()->AddComponent<MWSwayBone>();
            // Has to come before the loop below, which moves `parent` down the chain.
            sway->m_Root = parent;
            sway->m_Damping = kDamping;
            sway->m_Elasticity = kElasticity;
            sway->m_Stiffness = kStiffness;
            for (int link = 1; link < kLinks; ++link) {
                const Handle<Transform> bone = GameObject::Create("Link")->GetTransform();
                bone->SetParent(parent, false);
                bone->SetLocalPosition({0, -kLink, 0});
                parent = bone;
            }
        }
        characters.push_back(character);
    }
    FrameLoop::RunFrame(kFrame);
    int frame = 0;
    for (auto _ : state) {
        for (const Handle<GameObject> character : characters) {
            character->GetTransform()->Translate(Step(frame));
        }
        FrameLoop::RunFrame(kFrame);
        ++frame;
    }
    // Each run of the benchmark makes its own characters; those of the runs before would still be stepped.
    for (const Handle<GameObject> character : characters) {
        DestroyImmediate(character.Get());
    }
}

/// The same chains over plain arrays: each frame the rest pose, the world matrices, the two passes of the low-overhead
/// step and the write-back.
struct Chain {
    Vector3 origin;  ///< In the character's space.
    std::array<Vector3, kLinks> localPosition;
    std::array<Quaternion, kLinks> localRotation;
    std::array<Matrix4x4, kLinks> world;
    // In world space. With `previous` this is what carries over from one step to the next; the
    // local and world arrays are rebuilt.
    std::array<Vector3, kLinks> position;
    std::array<Vector3, kLinks> previous;
};

// Needs the matrix of link - 1 to be up to date, so callers go from the top of the chain down.
void Refresh(Chain& chain, const Matrix4x4& root, int link) {
    const Matrix4x4& parent = link == 0 ? root : chain.world[link - 1];
    const Vector3 offset = link == 0 ? chain.origin : chain.localPosition[link];
    chain.world[link] = parent * Matrix4x4::TRS(offset, chain.localRotation[link], Vector3::One());
}

void Pose(Chain& chain, const Matrix4x4& root) {
    for (int link = 0; link < kLinks; ++link) {
        Refresh(chain, root, link);
    }
}

void Simulate(Chain& chain, const Matrix4x4& root) {
    for (int link = 0; link < kLinks; ++link) {
        // The last step wrote its swing into these arrays. Without the reset the pull towards rest
        // would aim at the bent shape.
        chain.localRotation[link] = Quaternion();
        chain.localPosition[link] = {0, -kLink, 0};
    }
    Pose(chain, root);
    // 0.1 squared is 0.01, so a link keeps 99% of its speed; the root of 0.1 makes the stiffness
    // about 0.316.
    const float damping = kDamping * kDamping;
    const float stiffness = Mathf::Sqrt(kStiffness);
    chain.previous[0] = chain.position[0];
    chain.position[0] = chain.world[0].Position();
    for (int link = 1; link < kLinks; ++link) {
        // The distance moved in the last step stands for speed, with no time factor, so this holds
        // for frames of equal length.
        const Vector3 velocity = chain.position[link] - chain.previous[link];
        chain.previous[link] = chain.position[link];
        chain.position[link] += velocity * (1 - damping);
    }
    for (int link = 1; link < kLinks; ++link) {
        const Vector3 offset = chain.world[link].Position() - chain.world[link - 1].Position();
        const Vector3 rest = chain.position[link - 1] + offset;
        Vector3& point = chain.position[link];
        point += (rest - point) * kElasticity;
        const Vector3 toRest = rest - point;
        // 2 * 0.1 * (1 - 0.316) is about 0.137. A point 0.2 from its rest place is pulled in by
        // 0.063, to that limit; one at 0.1 is left alone.
        const float reach = 2 * kLink * (1 - stiffness);
        if (toRest.Magnitude() > reach) {
            point += toRest * ((toRest.Magnitude() - reach) / toRest.Magnitude());
        }
        const Vector3 toParent = chain.position[link - 1] - point;
        // Restores the link's length: at 0.12 from its parent it moves a sixth of the way in, to
        // 0.1, and when it is too close the factor is negative and pushes it out.
        point += toParent * ((toParent.Magnitude() - kLink) / toParent.Magnitude());
    }
    Quaternion parentRotation = chain.world[0].Rotation();
    for (int link = 1; link < kLinks; ++link) {
        const Vector3 swung = parentRotation.Inverse() * (chain.position[link] - chain.position[link - 1]);
        // Turning a bone moves its children, not itself, so the swing of `link` is stored as a
        // rotation of link - 1. The last link keeps its rest rotation.
        const Quaternion turn = Quaternion::FromToRotation(chain.localPosition[link], swung);
        chain.localRotation[link - 1] = chain.localRotation[link - 1] * turn;
        parentRotation = parentRotation * turn;
        Refresh(chain, root, link - 1);
        const Matrix4x4& parent = chain.world[link - 1];
        chain.localPosition[link] = parentRotation.Inverse() * (chain.position[link] - parent.Position());
        Refresh(chain, root, link);
        parentRotation = parentRotation * chain.localRotation[link];
    }
}

void PlainArrays(benchmark::State& state) {
    std::vector<Vector3> places(kCharacters);
    std::vector<std::array<Chain, kChains>> chains(kCharacters);
    for (int index = 0; index < kCharacters; ++index) {
        places[index] = {static_cast<float>(index), 0, 0};
        for (int chain = 0; chain < kChains; ++chain) {
            chains[index][chain].origin = ChainPlace(chain);
            Simulate(chains[index][chain], Matrix4x4::TRS(places[index], {}, Vector3::One()));
            // The first step drags the points from their initial values to the chain's place.
            // Equal positions cancel that jump, which would otherwise count as speed.
            chains[index][chain].previous = chains[index][chain].position;
        }
    }
    int frame = 0;
    for (auto _ : state) {
        for (int index = 0; index < kCharacters; ++index) {
            places[index] += Step(frame);
            const Matrix4x4 root = Matrix4x4::TRS(places[index], {}, Vector3::One());
            for (Chain& chain : chains[index]) {
                Simulate(chain, root);
            }
        }
        benchmark::DoNotOptimize(chains.data());
        ++frame;
    }
}

const bench::Comparison kSway("character/sway", 2, Ours, PlainArrays);

}  // namespace
