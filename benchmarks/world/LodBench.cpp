/*
 * Times one pass of level-of-detail selection over 2,000 character groups and 2,000 effect groups,
 * by the two managers and by plain loops over arrays. Both sides work on the same Crowd, which is
 * built on first use and then kept, so they act on the same renderers. The camera jumps between z
 * = 0 and z = 5 from one iteration to the next, so each pass finds groups that have crossed a
 * boundary.
 */
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/lod/FXLODGroupManager.h"
#include "world/streaming/lod/MWLODGroupManager.h"

namespace {

using namespace engine;
using Halvar::LOD::FXLODGroup;
using Halvar::LOD::FXLODGroupManager;
using Morwen::LOD::MWLODGroup;
using Morwen::LOD::MWLODGroupManager;

// At 0.05 apart the places run from z = 0 to 99.95, past the farthest boundary of 60 in the
// baseline.
constexpr int kGroups = 2000;
/// Groups stand this far apart along z; a camera step of `kStep` moves about a tenth across a boundary.
constexpr float kSpacing = 0.05f;
constexpr float kStep = 5;

/// The same crowd for both sides: a character group and an effect group at each place, with three renderers each.
struct Crowd {
    Handle<Camera> camera;
    // All the lists below share one index: entry i of each belongs to the place at z = i * 0.05.
    std::vector<Handle<MWLODGroup>> characters;
    std::vector<Handle<FXLODGroup>> effects;
    std::vector<std::array<Handle<Renderer>, 3>> characterParts;
    std::vector<std::array<Handle<Renderer>, 3>> effectParts;
    std::vector<Vector3> places;
};

std::array<Handle<Renderer>, 3> Parts(GameObject& owner) {
    std::array<Handle<Renderer>, 3> parts;
    for (Handle<Renderer>& part : parts) {
        const Handle<GameObject> child = GameObject::Create("part");
        child->GetTransform()->SetParent(owner.GetTransform());
        part = child->AddComponent<MeshRenderer>();
    }
    return parts;
}

Crowd& TheCrowd() {
    static Crowd* const crowd = [] {
        auto* made = new Crowd();
        Screen::SetDisplaySize(64, 64);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        made->camera = lens->AddComponent<Camera>();
        for (int index = 0; index < kGroups; ++index) {
            const Vector3 place(0, 0, static_cast<float>(index) * kSpacing);
            made->places.push_back(place);

            const Handle<GameObject> model = GameObject::Create("Model");
            // Switched on again once the type and the renderer lists are set, so the group is
            // never active without them. The effect below is treated alike.
            model->SetActive(false);
            model->GetTransform()->SetPosition(place);
            const auto parts = Parts(*model);
            const Handle<MWLODGroup> group = model->AddComponent<MWLODGroup>();
            group->lodType = MWLODGroup::eLODType::OtherPlayer;
            group->LOD0Renderers = {parts[0]};
            group->LOD1Renderers = {parts[1]};
            group->LOD2Renderers = {parts[2]};
            model->SetActive(true);
            made->characters.push_back(group);
            made->characterParts.push_back(parts);

            const Handle<GameObject> effect = GameObject::Create("Effect");
            effect->SetActive(false);
            effect->GetTransform()->SetPosition(place);
            const auto sets = Parts(*effect);
            const Handle<FXLODGroup> fx = effect->AddComponent<FXLODGroup>();
            fx->_LOD0Renderers = {sets[0]};
            fx->_LOD1Renderers = {sets[1]};
            fx->_LOD2Renderers = {sets[2]};
            effect->SetActive(true);
            made->effects.push_back(fx);
            made->effectParts.push_back(sets);
        }
        return made;
    }();
    return *crowd;
}

void Ours(benchmark::State& state) {
    Crowd& crowd = TheCrowd();
    const Handle<MWLODGroupManager> characters = MWLODGroupManager::instance();
    const Handle<FXLODGroupManager> effects = FXLODGroupManager::instance();
    bool forward = false;
    for (auto _ : state) {
        forward = !forward;
        crowd.camera->GetTransform()->SetPosition({0, 0, forward ? kStep : 0});
        characters->Evaluate();
        effects->DoUpdate();
    }
}

/// The same distances, levels and enabled flags, by plain loops over arrays.
void Baseline(benchmark::State& state) {
    Crowd& crowd = TheCrowd();
    // -1 equals no level, so the first pass sets all 6000 character flags, whatever the managers
    // left on the shared renderers. Later passes write just where the level changed.
    std::vector<int> characterLevels(kGroups, -1);
    bool forward = false;
    for (auto _ : state) {
        forward = !forward;
        crowd.camera->GetTransform()->SetPosition({0, 0, forward ? kStep : 0});
        const Vector3 eye = crowd.camera->GetTransform()->Position();
        for (int index = 0; index < kGroups; ++index) {
            const float distance = Vector3::Distance(eye, crowd.places[index]);
            // When the eye moves from 0 to 5, the groups from z = 6 to 11 go from level 1 to 0 and
            // those from 60 to 65 go from level 2 to 1, about 200 of 2000.
            const int level = distance < 6 ? 0 : distance < 60 ? 1 : 2;
            if (level != characterLevels[index]) {
                characterLevels[index] = level;
                for (int part = 0; part < 3; ++part) {
                    // Exactly one of the three character parts stays enabled.
                    crowd.characterParts[index][part]->SetEnabled(part == level);
                }
            }
        }
        for (int index = 0; index < kGroups; ++index) {
            const float distance = Vector3::Distance(eye, crowd.places[index]);
            const int level = distance < 20 ? 0 : distance < 40 ? 1 : distance < 50 ? 2 : 3;
            // Effect parts add up instead: level 0 shows all three, level 1 the last two, level 2
            // the last and level 3 none. A distance of 30 is level 1. The flags are written on
            // each pass, without a look at the previous level.
            crowd.effectParts[index][0]->SetEnabled(level == 0);
            crowd.effectParts[index][1]->SetEnabled(level < 2);
            crowd.effectParts[index][2]->SetEnabled(level < 3);
        }
    }
}

const bench::Comparison kLod("world/lod", 2, Ours, Baseline);

}  // namespace
