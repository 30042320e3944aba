/*
 * Keeps a list of level-of-detail groups and, at a set interval, gives those whose distance to the
 * main camera calls for another level that level. Groups enter and leave through `Add` and
 * `Remove` and report changes through the `Note` methods, which update a compact record of each,
 * so a pass seldom touches a group itself. List, records and place map share one indexing and must
 * change together. Moves are queued and read at the start of the next pass. One shared instance
 * holds the distance settings for the kinds of group.
 */
#include "world/streaming/lod/MWLODGroupManager.h"

#include "camera/input/PlayerController.h"
#include "core/Debugger.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace Morwen::LOD {
namespace {

using Level = MWLODGroup::eLODLevel;
using Type = MWLODGroup::eLODType;

// Text for the log in `getLocalPlayerLel`; a value outside the four levels reads as "None".
std::string_view LevelName(Level level) {
    switch (level) {
        case Level::LOD0:
            return "LOD0";
        case Level::LOD1:
            return "LOD1";
        case Level::LOD2:
            return "LOD2";
        case Level::LODS:
            return "LODS";
        default:
            return "None";
    }
}

}  // namespace

Handle<MWLODGroupManager> MWLODGroupManager::instance() {
    if (!s_instance) {
        const Handle<GameObject> object = GameObject::Create("MWLODGroupManager");
        // Its `Awake` records it.
        const Handle<MWLODGroupManager> manager = object->AddComponent<MWLODGroupManager>();
        // The configs start at zero, and with a view distance of 0 no distance lies below the
        // limits, so groups would all go to `LOD2`. A manager made here therefore takes the
        // defaults at once.
        manager->Reset();
        DontDestroyOnLoad(object);
    }
    return s_instance;
}

void MWLODGroupManager::Awake() {
    // A second manager gives way to the first. It is the first one's `iCopy` that decides whether
    // the newcomer's settings are taken over, and the newcomer must return before it records
    // itself.
    if (s_instance && s_instance.Id() != Id()) {
        if (s_instance->iCopy) {
            s_instance->Copy(*this);
        }
        DestroyImmediate(Handle<Object>(this));
        return;
    }
    s_instance = this;
}

// A group that is not kept gets a placeholder position, which no level is chosen by: `Evaluate`
// asks such a group for its own distance.
MWLODGroupManager::Record MWLODGroupManager::RecordOf(const MWLODGroup& group) const {
    const bool isKept = group._hasCachedTransform && !group.m_hasOnDemandLevels;
    return {isKept ? group.m_position.Position() : Vector3::Zero(), group.lodType, group._curLODLevel, isKept, false};
}

// The pointer leads into `m_records`, so it holds only until the next `Add` or `Remove`. `m_hint`
// may be out of date after a pass or a removal, hence the bounds check and the comparison of
// handles before it is used.
MWLODGroupManager::Record* MWLODGroupManager::FindRecord(Handle<MWLODGroup> group) {
    // During a pass, the group that it evaluates is most often the one asked for.
    if (m_hint < _lodGroups.size() && _lodGroups[m_hint] == group) {
        return &m_records[m_hint];
    }
    const auto found = m_places.find(group);
    return found == m_places.end() ? nullptr : &m_records[found->second];
}

void MWLODGroupManager::Add(Handle<MWLODGroup> group) {
    // `try_emplace` does two jobs: it refuses a group that is already registered, and it stores
    // the current list size, which is the index the group gets from the `push_back` below. Null
    // handles are ignored.
    if (group && m_places.try_emplace(group, _lodGroups.size()).second) {
        _lodGroups.push_back(group);
        m_records.push_back(RecordOf(*group));
    }
}

void MWLODGroupManager::NoteMoved(ObjectId group) {
    if (!s_instance) {
        return;
    }
    MWLODGroupManager& manager = *s_instance;
    const Handle<MWLODGroup> handle(group);
    // `hasMoved` keeps a group from being queued again for each move between two passes. The
    // position is read later, in `Evaluate`, so many moves cost one read. An unregistered group is
    // ignored.
    if (Record* const record = manager.FindRecord(handle); record && !record->hasMoved) {
        record->hasMoved = true;
        manager.m_moved.push_back(handle);
    }
}

// `Evaluate` compares the level it chooses with the recorded one, so a change that is not reported
// here would make it skip or repeat a switch.
void MWLODGroupManager::NoteLevel(Handle<MWLODGroup> group) {
    if (Record* const record = FindRecord(group)) {
        record->level = group->_curLODLevel;
    }
}

// The recorded type picks the distance config, so a changed `lodType` counts for a pass once it is
// reported here.
void MWLODGroupManager::NoteType(Handle<MWLODGroup> group) {
    if (Record* const record = FindRecord(group)) {
        record->type = group->lodType;
    }
}

void MWLODGroupManager::Remove(Handle<MWLODGroup> group) {
    const auto found = m_places.find(group);
    if (found == m_places.end()) {
        return;
    }
    const size_t place = found->second;
    m_places.erase(found);
    ++m_removals;
    // The last entry fills the gap, so nothing is shifted: removing A from A, B, C leaves C, B,
    // and the place of C becomes 0. When the group is itself the last there is no gap, and writing
    // its place would put the erased key back into the map.
    if (place + 1 != _lodGroups.size()) {
        _lodGroups[place] = _lodGroups.back();
        m_records[place] = m_records.back();
        m_places[_lodGroups[place]] = place;
    }
    _lodGroups.pop_back();
    m_records.pop_back();
}

bool MWLODGroupManager::Contains(Handle<MWLODGroup> group) const {
    return m_places.contains(group);
}

// The values follow the field order of `LODConfig`. For another player, 60 and 0.1 mean `LOD0`
// below 6 m, `LOD1` from there to below 60 m and `LOD2` beyond, at a scale of 1.
void MWLODGroupManager::Reset() {
    localPlayerCfg = {200, 1, 1, 1};
    otherPlayerCfg = {60, 0.1f, 1, 1};
    palCfg = {60, 0.4f, 1, 1};
    petCfg = {60, 0.2f, 1, 1};
    npcCfg = {60, 0.4f, 1, 1};
    monsterCfg = {60, 0.2f, 1, 1};
    BOSSCfg = {100, 0.35f, 1, 1};
    smallSceneCfg = {150, 0.4f, 1, 1};
    mediumSceneCfg = {150, 0.4f, 1, 1};
    bigSceneCfg = {150, 0.4f, 1, 1};
}

const LODConfig& MWLODGroupManager::GetLODCfg(Type type) const {
    switch (type) {
        case Type::OtherPlayer:
            return otherPlayerCfg;
        case Type::Pal:
            return palCfg;
        case Type::Pet:
            return petCfg;
        case Type::NPC:
            return npcCfg;
        case Type::Monster:
            return monsterCfg;
        case Type::Boss:
            return BOSSCfg;
        case Type::Scene_Small:
            return smallSceneCfg;
        case Type::Scene_Medium:
            return mediumSceneCfg;
        case Type::Scene_Big:
            return bigSceneCfg;
        // Types without a case of their own, the local player's included, end here. A new kind
        // needs a case above and its config in `Reset`, `Copy` and `Describe`.
        default:
            return localPlayerCfg;
    }
}

// `iCopy` is not taken over. The timer starts again, so the next timed pass comes a full interval
// after the hand-over.
void MWLODGroupManager::Copy(const MWLODGroupManager& other) {
    _timeElapse = 0;
    updateInterval = other.updateInterval;
    localPlayerCfg = other.localPlayerCfg;
    otherPlayerCfg = other.otherPlayerCfg;
    npcCfg = other.npcCfg;
    palCfg = other.palCfg;
    petCfg = other.petCfg;
    monsterCfg = other.monsterCfg;
    BOSSCfg = other.BOSSCfg;
    smallSceneCfg = other.smallSceneCfg;
    mediumSceneCfg = other.mediumSceneCfg;
    bigSceneCfg = other.bigSceneCfg;
}

void MWLODGroupManager::Update() {
    if (!Halvar::SRP::HVPipeline::hasMainCamera()) {
        return;
    }
    _timeElapse += Time::DeltaTime();
    // The excess is dropped, not carried over: with 0.2 s and frames of 0.03 s, the seventh frame
    // reaches 0.21 s, runs the pass and counts again from 0.
    if (updateInterval < _timeElapse) {
        Evaluate();
        _timeElapse = 0;
    }
}

void MWLODGroupManager::Evaluate() {
    MWLODGroup::RefreshMainCameraPosition();
    // Must come before the levels are chosen, so that they rest on current positions. A queued
    // group may have been removed or destroyed meanwhile, so both record and group are checked.
    for (const Handle<MWLODGroup> handle : m_moved) {
        Record* const record = FindRecord(handle);
        MWLODGroup* const group = handle.Get();
        if (record && group) {
            record->hasMoved = false;
            record->position = group->m_position.Position();
        }
    }
    m_moved.clear();
    // A change callback may register or remove groups: those removed are skipped, those added wait for the next pass.
    // Until a removal, the records stand where the snapshot's groups do.
    m_snapshot = _lodGroups;
    const int removals = m_removals;
    for (size_t index = 0; index < m_snapshot.size(); ++index) {
        const Handle<MWLODGroup> handle = m_snapshot[index];
        const Record* record = nullptr;
        // Groups added during the pass do not disturb the shared indices, as `Add` appends. After
        // a removal, another group may have been swapped into this index, so the record is looked
        // up by handle. It is fetched anew on each turn because an `Add` from a callback can
        // reallocate the records.
        if (removals == m_removals) {
            record = &m_records[index];
        } else if (record = FindRecord(handle); !record) {
            continue;
        }
        const LODConfig& config = GetLODCfg(record->type);
        const float viewDistance = config.maxViewDistance * s_viewDistanceScale;
        // A distance equal to a limit belongs to the coarser level. For a boss with the default
        // config and a scale of 0.5, the view distance is 50 m and `LOD0` ends at 17.5 m.
        const auto levelAt = [&](float distance) {
            return distance < config.maxLOD0 * viewDistance   ? Level::LOD0
                   : distance < config.maxLOD1 * viewDistance ? Level::LOD1
                                                              : Level::LOD2;
        };
        if (record->isKept) {
            // A group that stays at its level is left alone, as its own test would leave it.
            const Level level = levelAt(MWLODGroup::DistanceOf(record->position));
            if (level == record->level) {
                continue;
            }
            if (MWLODGroup* const group = handle.Get()) {
                // Set before the call, so that a `NoteLevel` made during it finds the record
                // without a map lookup.
                m_hint = index;
                group->SetLODLevel(level, false);
            }
            continue;
        }
        if (MWLODGroup* const group = handle.Get()) {
            group->SetLODLevel(levelAt(group->distance()), false);
        }
    }
    m_snapshot.clear();
}

void MWLODGroupManager::getLocalPlayerLel(bool force) {
    // Works on a copy, so that a group that registers or leaves during the forced change cannot
    // invalidate the loop.
    const std::vector<Handle<MWLODGroup>> groups = _lodGroups;
    for (const Handle<MWLODGroup> group : groups) {
        if (!group || group->lodType != Type::LocalPlayer) {
            continue;
        }
        if (force) {
            group->ForceSetLodLevel(Level::LOD0);
        } else {
            Debugger::LogError(Concat("LocalPlayerLel===", LevelName(group->curLODLevel())));
        }
    }
}

// Changes the scene as well as logging it: hidden renderers and inactive objects of the local
// player are switched on, and what was switched is reported.
void MWLODGroupManager::CheckLocalPlayerLel() {
    const Handle<BraskEngine::PlayerController> player =
        ComponentSingletonNoCreate<BraskEngine::PlayerController>::Instance();
    if (!player) {
        return;
    }
    const Handle<GameObject> root = player->GetGameObject();
    Handle<MWLODGroup> group;
    for (const Handle<MWLODGroup> candidate : root->GetComponentsInChildren<MWLODGroup>(true)) {
        if (candidate->lodType == Type::LocalPlayer) {
            group = candidate;
            break;
        }
    }
    if (!group) {
        return;
    }
    for (const auto* renderers : {&group->LOD0Renderers, &group->LOD1Renderers}) {
        for (const Handle<Renderer> renderer : *renderers) {
            // `ActiveSelf` tells of the object's own flag alone, so inactive parents are left to
            // the walk further down.
            if (renderer && (!renderer->IsEnabled() || !renderer->GetGameObject()->ActiveSelf())) {
                renderer->SetEnabled(true);
                renderer->GetGameObject()->SetActive(true);
                Debugger::LogError("{0} {1}", renderer->GetGameObject()->Name(), renderer->GetGameObject()->Layer());
            }
        }
    }
    Debugger::LogError(Concat("rootName=============", root->Name()));
    for (Handle<Transform> node = group->GetTransform(); node; node = node->Parent()) {
        const Handle<GameObject> object = node->GetGameObject();
        Debugger::LogError("curtentObjLayer===={0}", object->Layer());
        if (!object->ActiveSelf()) {
            object->SetActive(true);
            Debugger::LogError(Concat("hideObj=============", object->Name()));
        }
        // The player's root is handled before the walk stops, and objects above it are left as
        // they are.
        if (object == root) {
            break;
        }
    }
    if (!root->ActiveSelf()) {
        Debugger::LogError("playerselfDisable===");
    }
}

void LODConfig::Describe(ClassBuilder<LODConfig>& type) {
    type.Constructor<>()
        .Field("maxViewDistance", &LODConfig::maxViewDistance, Saved)
        .Field("maxLOD0", &LODConfig::maxLOD0, Saved)
        .Field("maxLOD1", &LODConfig::maxLOD1, Saved)
        .Field("maxLOD2", &LODConfig::maxLOD2, Saved);
}

// Lists the settings alone; registered groups, records, the timer and the static view distance
// scale are not part of it.
void MWLODGroupManager::Describe(ClassBuilder<MWLODGroupManager>& type) {
    using Self = MWLODGroupManager;
    type.Field("updateInterval", &Self::updateInterval, Saved)
        .Field("localPlayerCfg", &Self::localPlayerCfg, Saved)
        .Field("otherPlayerCfg", &Self::otherPlayerCfg, Saved)
        .Field("npcCfg", &Self::npcCfg, Saved)
        .Field("palCfg", &Self::palCfg, Saved)
        .Field("petCfg", &Self::petCfg, Saved)
        .Field("monsterCfg", &Self::monsterCfg, Saved)
        .Field("BOSSCfg", &Self::BOSSCfg, Saved)
        .Field("smallSceneCfg", &Self::smallSceneCfg, Saved)
        .Field("mediumSceneCfg", &Self::mediumSceneCfg, Saved)
        .Field("bigSceneCfg", &Self::bigSceneCfg, Saved)
        .Field("iCopy", &Self::iCopy, Saved);
}

}  // namespace Morwen::LOD
