/*
 * Shows, hides, pauses and releases one effect by switching the components listed in its arrays,
 * and keeps a process-wide table that finds a control by its game object's instance id. In play,
 * Awake enters the control in the table and OnDestroy takes it out. SetActive does the showing and
 * hiding; it shares the flag mIsAnimatorReset with OnEnable and OnDisable, so that animators are
 * restarted once per showing. Layer and queue changes each have a reset call that works from
 * values remembered by the set call.
 */
#include "skill/plugins/EffectControl.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

#include "audio/components/EmitterSound.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/device/Application.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/Fx_Delay.h"
#include "ui/world/CamerFacingBillBoard.h"
#include "world/streaming/lod/FXLODGroup.h"

using namespace engine;

namespace GameFramework::Battle::Core {

namespace {

// Upper limit for raised render queues, applied in RaiseQueues.
constexpr int kHighestQueue = 3999;

template <class T>
void EnableAll(const std::vector<Handle<T>>& components, bool enabled) {
    for (const Handle<T>& component : components) {
        if (component) {
            component->SetEnabled(enabled);
        }
    }
}

template <class T>
void LayerOfAll(const std::vector<Handle<T>>& components, int layer) {
    for (const Handle<T>& component : components) {
        if (component) {
            component->GetGameObject()->SetLayer(layer);
        }
    }
}

// Gives each renderer a copy of its shared material, so that other users of that material keep
// their queue. `copies` is keyed by the material's id, so renderers that shared a material share
// one copy too. `remembered` gets an entry for every renderer, even an empty one, because
// RestoreQueues pairs the two lists by index.
template <class R>
void RaiseQueues(const std::vector<Handle<R>>& renderers, std::vector<Handle<Material>>& remembered,
                 std::unordered_map<int, Handle<Material>>& copies, int queue) {
    for (const Handle<R>& renderer : renderers) {
        const Handle<Material> shared = renderer ? renderer->SharedMaterial() : Handle<Material>();
        remembered.push_back(shared);
        if (!shared) {
            continue;
        }
        Handle<Material>& copy = copies[shared->InstanceId()];
        if (!copy) {
            copy = &shared->Copy();
            // Counted from the shared material: 3000 raised by 20 gives 3020, while 3990 raised by
            // 20 stops at 3999.
            copy->SetRenderQueue(std::min(shared->GetRenderQueue() + queue, kHighestQueue));
        }
        renderer->SetSharedMaterial(copy);
    }
}

// Undoes RaiseQueues by index. The list must end up empty, since RaiseQueues appends to it and
// leftovers would shift the pairs of the next round.
template <class R>
void RestoreQueues(const std::vector<Handle<R>>& renderers, std::vector<Handle<Material>>& remembered) {
    for (size_t i = 0; i < renderers.size() && i < remembered.size(); ++i) {
        if (renderers[i]) {
            renderers[i]->SetSharedMaterial(remembered[i]);
        }
    }
    remembered.clear();
}

}  // namespace

// The id of the game object, not of this component; it is the key in EffectManager's table.
int EffectControl::InstanceID() const {
    return GetGameObject()->InstanceId();
}

// Picks systems by their emission setting at the time of the call, not by whether their objects
// are active.
std::vector<Handle<ParticleSystem>> EffectControl::GetActiveParticleSystemArr() const {
    std::vector<Handle<ParticleSystem>> systems;
    for (const Handle<ParticleSystem>& system : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (system->settings.emissionEnabled) {
            systems.push_back(system);
        }
    }
    return systems;
}

// A list that is already filled wins over the search, so calling this again does not replace it.
void EffectControl::Create() {
    if (particleSystemArr.empty()) {
        particleSystemArr = GetActiveParticleSystemArr();
    }
}

// Origin detaches the effect and ignores `trans` and `offset`. World places it once and does not
// follow afterwards: a target at (1, 0, 0) with offset (0, 2, 0) gives (1, 2, 0), whatever the
// target's turn. World without a target changes nothing. The unnamed parameters have no effect.
void EffectControl::Bind(int, Handle<Transform> trans, const Vector3& offset, EEffectBindType bindType, int,
                         const Vector3&, int) {
    Transform& own = *GetTransform();
    if (bindType == EEffectBindType::Origin) {
        own.SetParent({}, true);
    } else if (bindType == EEffectBindType::Local) {
        own.SetParent(trans, true);
        // Set after the parent, because a local position counts from the parent in force.
        own.SetLocalPosition(offset);
    } else if (trans) {
        own.SetParent({}, true);
        own.SetPosition(trans->Position() + offset);
    }
}

void EffectControl::SetLayer(int layer) {
    if (!particleSystemArr.empty() && particleSystemArr.front()) {
        // Must be read before the call below overwrites this object's layer.
        m_layer = particleSystemArr.front()->GetGameObject()->Layer();
        LayerOfAll(particleSystemArr, layer);
    }
    if (!rendererArr.empty() && rendererArr.front()) {
        m_layer = rendererArr.front()->GetGameObject()->Layer();
        LayerOfAll(rendererArr, layer);
    }
}

// Relies on the listed objects sharing one layer, as a single value is kept for both arrays.
void EffectControl::ResetLayer() {
    LayerOfAll(particleSystemArr, m_layer);
    LayerOfAll(rendererArr, m_layer);
}

// Works once until ResetQueue. A second call in between is ignored, whatever its value; otherwise
// the raised copies would be remembered as the originals.
void EffectControl::SetQueue(int queue) {
    if (m_changedQueue) {
        return;
    }
    m_changedQueue = true;
    // Without particle renderers the queues of rendererArr stay as they are too. ResetQueue makes
    // the same test, so the two stay in step.
    if (particleSystemRendererArr.empty()) {
        return;
    }
    // Both calls use the same dictionary, so a material found in both arrays is copied once.
    RaiseQueues(particleSystemRendererArr, particleSystemRendererList, m_rendererDic, queue);
    RaiseQueues(rendererArr, rendererList, m_rendererDic, queue);
}

void EffectControl::ResetQueue() {
    if (!m_changedQueue) {
        return;
    }
    m_changedQueue = false;
    if (particleSystemRendererArr.empty()) {
        return;
    }
    RestoreQueues(particleSystemRendererArr, particleSystemRendererList);
    RestoreQueues(rendererArr, rendererList);
}

// Rewinds the default clip and samples it at once, so that the pose left from the last showing is
// replaced by the clip's first. The state is then switched off, and the second Play starts it
// anew. Does nothing without a clip or without a state under the clip's name.
void EffectControl::RestartAnimation(Animation& animation) {
    if (!animation.Clip()) {
        return;
    }
    const std::shared_ptr<AnimationState> state = animation.GetState(animation.Clip()->Name());
    if (!state) {
        return;
    }
    animation.Play();
    state->SetNormalizedTime(0);
    animation.Sample();
    state->SetEnabled(false);
    animation.Play();
}

// Switches the components one by one and leaves the control's own enabled state alone; for
// particle systems it switches their whole game object. A call that repeats the current state
// returns early, so it restarts neither sound nor animations.
void EffectControl::SetActive(bool active) {
    if (active == _active) {
        return;
    }
    if (active && emitterSound) {
        emitterSound->Activate({});
    }
    if (fXLOD) {
        if (active) {
            fXLOD->SetEnable();
        } else {
            fXLOD->SetDisable();
        }
    }
    _active = active;
    EnableAll(rendererArr, active);
    EnableAll(graphicArr, active);
    EnableAll(billBoardArr, active);
    for (const Handle<ParticleSystem>& system : particleSystemArr) {
        if (system) {
            system->GetGameObject()->SetActive(active);
        }
    }
    for (const Handle<Animation>& animation : animationArr) {
        if (!animation) {
            continue;
        }
        // Enabled before the restart, which plays and samples it.
        animation->SetEnabled(active);
        if (active) {
            RestartAnimation(*animation);
        }
    }
    if (!active) {
        DisableAnimator();
    } else if (!mIsAnimatorReset) {
        // Skipped when OnEnable has already restarted the animators for this showing.
        ReStartAnimator();
    }
    for (const Handle<SkillsEditor::Fx_Delay>& delay : fxDelayArr) {
        if (!delay) {
            continue;
        }
        // Handed over before the delay is switched, so that it works with the control's present
        // lists.
        delay->animationArr = animationArr;
        delay->animatorArr = animatorArr;
        if (active) {
            delay->SetEnable();
        } else {
            delay->SetDisable();
        }
    }
    if (fxLodGroupComp) {
        fxLodGroupComp->SetEnabled(active);
    }
}

// Holds particle systems only; animations and animators run on. A disabled control ignores the
// call.
void EffectControl::OnPause() {
    if (!IsEnabled()) {
        return;
    }
    for (const Handle<ParticleSystem>& system : particleSystemArr) {
        if (system) {
            system->Pause(true);
        }
    }
}

void EffectControl::OnResume() {
    for (const Handle<ParticleSystem>& system : particleSystemArr) {
        // Only paused systems are played, so one that has stopped or finished does not start
        // again.
        if (system && system->IsPaused()) {
            system->Play(true);
        }
    }
}

// The layer is put back before the handler gets the effect. The handler serves one release: it is
// taken out before it runs, so a new one set from inside the call is not wiped afterwards.
void EffectControl::OnFree() {
    ResetLayer();
    const EffectFreeHandler handler = std::exchange(m_freeHandler, nullptr);
    handler(*this);
}

// Hiding an effect disables its animators, so they are told to keep their state meanwhile.
void EffectControl::CacheAnimatorBindInfo() {
    for (const Handle<Animator>& animator : animatorArr) {
        if (animator) {
            animator->SetKeepStateOnDisable(true);
        }
    }
}

void EffectControl::ClearAnimatorBindInfo() {
    for (const Handle<Animator>& animator : animatorArr) {
        if (animator) {
            animator->SetKeepStateOnDisable(false);
        }
    }
    // Lets the next showing restart the animators.
    mIsAnimatorReset = false;
}

void EffectControl::ReStartAnimator() {
    // Set before the size check, so a mismatch counts as handled until DisableAnimator or
    // ClearAnimatorBindInfo clears the flag.
    mIsAnimatorReset = true;
    // Hash i belongs to animator i. With three animators and two hashes the pairing is unknown, so
    // none is enabled or played.
    if (animatorArr.size() != animationClipHash.size()) {
        return;
    }
    for (size_t i = 0; i < animatorArr.size(); ++i) {
        if (const Handle<Animator>& animator = animatorArr[i]) {
            animator->SetEnabled(true);
            animator->Play(AnimatorKey(animationClipHash[i]), 0, 0);
        }
    }
}

void EffectControl::DisableAnimator() {
    mIsAnimatorReset = false;
    EnableAll(animatorArr, false);
}

// Outside play the control stays out of the table and fXLOD is not looked up, which is why
// SetActive tests it. Billboards are searched for only when none are listed.
void EffectControl::Awake() {
    if (Application::IsPlaying()) {
        EffectManager::AddEffectToInstance(*this);
        fXLOD = GetGameObject()->GetComponent<Halvar::LOD::FXLODGroup>();
    }
    CacheAnimatorBindInfo();
    if (billBoardArr.empty()) {
        billBoardArr = GetGameObject()->GetComponentsInChildren<CamerFacingBillBoard>(true);
    }
}

void EffectControl::OnEnable() {
    if (!Application::IsPlaying() || IgnoreOnEnable) {
        return;
    }
    for (const Handle<ParticleSystem>& system : particleSystemArr) {
        if (system) {
            // Rewinds to the start and drops old particles before playing, so that a reused effect
            // shows nothing of its last run.
            system->Simulate(0, true, true);
            system->Clear(true);
            system->Play(true);
            system->settings.emissionEnabled = true;
        }
    }
    if (!mIsAnimatorReset) {
        ReStartAnimator();
    }
}

// Counterpart of OnEnable; IgnoreOnEnable turns off both. The release handler is dropped without
// being called, so disabling an effect does not count as releasing it.
void EffectControl::OnDisable() {
    if (!Application::IsPlaying() || IgnoreOnEnable) {
        return;
    }
    m_freeHandler = nullptr;
    for (const Handle<ParticleSystem>& system : particleSystemArr) {
        if (system) {
            system->SetTime(0);
            system->Stop(true);
        }
    }
    DisableAnimator();
}

void EffectControl::OnDestroy() {
    if (Application::IsPlaying()) {
        EffectManager::RemoveEffectControl(GetGameObject()->InstanceId());
    }
    ClearAnimatorBindInfo();
}

/// The controls by instance id, in one open table of neighbouring slots: every show and hide of every effect asks it,
/// and a look-up reads one slot or a few in a row. Ids are never 0, which marks a free slot. Scripts see it as a map,
/// walked in the order of registration.
class EffectManager::ControlTable {
public:
    // The names `first` and `second` match a map's pairs, so a walk reads the same as over a map.
    struct Entry {
        int first = 0;
        /// Where the id stands in the order of registration.
        uint32_t order = 0;
        Handle<EffectControl> second;
    };

    /// Walks the entries in the order of registration.
    class iterator {
    public:
        Entry& operator*() const { return *m_entry; }
        Entry* operator->() const { return m_entry; }
        iterator& operator++() {
            // Goes on from the entry's place in the order, not from its slot. The end iterator
            // holds null and must not be advanced.
            m_entry = m_table->EntryAfter(m_entry->order);
            return *this;
        }
        bool operator==(const iterator& other) const { return m_entry == other.m_entry; }

    private:
        friend class ControlTable;
        iterator(const ControlTable* table, Entry* entry) : m_table(table), m_entry(entry) {}

        const ControlTable* m_table;
        // Points into the slots: growth frees them and an erase may move entries, so do not keep
        // an iterator across either.
        Entry* m_entry;
    };

    using key_type = int;
    using mapped_type = Handle<EffectControl>;
    using value_type = Entry;

    /// Room for `capacity` controls before the table grows.
    explicit ControlTable(size_t capacity = kCapacity) : m_slots(std::bit_ceil((capacity * 4 + 2) / 3)) {
        // The slot count is a power of two that holds `capacity` at three quarters full. For 48 it
        // is (48 * 4 + 2) / 3 = 64 slots; the shift is then 32 - 6 = 26, which leaves homes from 0
        // to 63.
        m_shift = 32 - std::countr_zero(m_slots.size());
        m_order.reserve(capacity);
    }

    Handle<EffectControl> Get(int id) const {
        const Entry* entry = Slot(id);
        return entry ? entry->second : Handle<EffectControl>();
    }

    /// Keeps the control already there under the id.
    void Insert(int id, Handle<EffectControl> control) {
        // Id 0 is passed over silently here, while operator[] throws for it.
        if (id != 0 && !Slot(id)) {
            Add(id).second = control;
        }
    }

    size_t erase(int id) {
        Entry* found = Slot(id);
        if (!found) {
            return 0;
        }
        // Zeroed rather than removed, so that the places of all later ids stay valid.
        m_order[found->order] = 0;
        ++m_erased;
        size_t hole = static_cast<size_t>(found - m_slots.data());
        // Those further along the run move back into the hole wherever that is still at or after their home, so that
        // no look-up meets a free slot before it finds its id.
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = Next(hole); m_slots[slot].first != 0; slot = Next(slot)) {
            // Distances wrap round the table. With 8 slots, a hole at 6 and an entry at 0: home 5
            // gives 3 >= 2, so it moves; home 7 gives 1 < 2, so it stays, as slot 6 lies before
            // its home.
            if (((slot - Home(m_slots[slot].first)) & mask) >= ((slot - hole) & mask)) {
                m_slots[hole] = m_slots[slot];
                hole = slot;
            }
        }
        m_slots[hole] = {};
        --m_count;
        // Runs once the slots are in order again, because Compact looks up every remaining id. Of
        // 10 places, 5 erased are left alone and the sixth triggers it.
        if (m_erased * 2 > m_order.size()) {
            Compact();
        }
        return 1;
    }

    size_t size() const { return m_count; }

    void clear() {
        // The number of slots is kept, so m_shift still fits.
        std::fill(m_slots.begin(), m_slots.end(), Entry());
        m_order.clear();
        m_count = 0;
        m_erased = 0;
    }

    // An unknown id gives a null entry, which equals end().
    iterator find(int id) { return {this, Slot(id)}; }
    iterator begin() { return {this, EntryAfter(-1)}; }
    iterator end() { return {this, nullptr}; }

    /// The id's control, registered empty when absent.
    Handle<EffectControl>& operator[](int id) {
        if (id == 0) {
            throw std::invalid_argument("EffectManager._dic: no object has the instance id 0");
        }
        Entry* found = Slot(id);
        // The reference points into a slot; use it before the next insertion or erase.
        return (found ? *found : Add(id)).second;
    }

private:
    /// Fibonacci hashing: the top bits of the id times the golden ratio, as many as the size has.
    size_t Home(int id) const { return (static_cast<uint32_t>(id) * 2654435769u) >> m_shift; }
    // The mask works because the size is a power of two: with 64 slots, 63 is followed by 0.
    size_t Next(size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    Entry* Slot(int id) const {
        if (id == 0) {
            return nullptr;
        }
        // Has no bound of its own. It ends because Add keeps at least a quarter of the slots free.
        for (size_t slot = Home(id);; slot = Next(slot)) {
            const Entry& entry = m_slots[slot];
            if (entry.first == id) {
                return const_cast<Entry*>(&entry);
            }
            if (entry.first == 0) {
                return nullptr;
            }
        }
    }

    /// The id must be new and not 0.
    Entry& Add(int id) {
        // Tested before a slot is chosen, since growing moves every entry. With 64 slots the 48th
        // id still fits (192 > 192 fails); the 49th makes 128.
        if ((m_count + 1) * 4 > m_slots.size() * 3) {
            Grow();
        }
        size_t slot = Home(id);
        while (m_slots[slot].first != 0) {
            slot = Next(slot);
        }
        // The order is the size before the push below, so m_order[order] is this id.
        m_slots[slot] = {id, static_cast<uint32_t>(m_order.size()), {}};
        m_order.push_back(id);
        ++m_count;
        return m_slots[slot];
    }

    /// The first entry registered after position `order` (-1 for the first of all), or null.
    Entry* EntryAfter(int64_t order) const {
        for (size_t next = static_cast<size_t>(order + 1); next < m_order.size(); ++next) {
            if (m_order[next] != 0) {
                return Slot(m_order[next]);
            }
        }
        return nullptr;
    }

    void Grow() {
        std::vector<Entry> former(m_slots.size() * 2);
        former.swap(m_slots);
        // Home depends on the shift and Next on the slot count, so both must be new before entries
        // are put back. Entries carry their order along, so m_order needs no change.
        m_shift = 32 - std::countr_zero(m_slots.size());
        for (const Entry& entry : former) {
            if (entry.first != 0) {
                size_t slot = Home(entry.first);
                while (m_slots[slot].first != 0) {
                    slot = Next(slot);
                }
                m_slots[slot] = entry;
            }
        }
    }

    /// Drops the places of erased ids from the order of registration.
    void Compact() {
        // Ids 7, 0, 9 become 7, 9, and the order kept in the slot of 9 goes from 2 to 1.
        std::erase(m_order, 0);
        for (size_t order = 0; order < m_order.size(); ++order) {
            Slot(m_order[order])->order = static_cast<uint32_t>(order);
        }
        m_erased = 0;
    }

    std::vector<Entry> m_slots;
    int m_shift = 0;
    /// The registered ids in the order of registration, 0 where one was erased.
    std::vector<int> m_order;
    // Live ids; together with m_erased it always equals the size of m_order.
    size_t m_count = 0;
    size_t m_erased = 0;
};

// Allocated and not deleted, so that controls destroyed while the program exits can still reach
// the table.
EffectManager::ControlTable& EffectManager::_dic = *new ControlTable(kCapacity);

// The first control registered under an id stays; a second one on the same game object does not
// replace it.
void EffectManager::AddEffectToInstance(EffectControl& control) {
    _dic.Insert(control.InstanceID(), &control);
}

// An id that is not registered is ignored.
void EffectManager::RemoveEffectControl(int id) {
    _dic.erase(id);
}

// Gives an empty handle for an unknown id and, unlike operator[], does not register it.
Handle<EffectControl> EffectManager::GetEffectControl(int id) {
    return _dic.Get(id);
}

// The component lists are marked Saved, while values the control sets as it runs, such as
// `_active` and `m_changedQueue`, are only Scripted. The release handler, the remembered materials
// and their copies are not exposed.
void EffectControl::Describe(ClassBuilder<EffectControl>& type) {
    type.Field("IgnoreOnEnable", &EffectControl::IgnoreOnEnable, Saved | Scripted)
        .Field("effectType", &EffectControl::effectType, Saved | Scripted)
        .Field("m_layer", &EffectControl::m_layer, Scripted)
        .Field("m_changedQueue", &EffectControl::m_changedQueue, Scripted)
        .Field("index", &EffectControl::index, Scripted)
        .Field("particleSystemArr", &EffectControl::particleSystemArr, Saved | Scripted)
        .Field("particleSystemRendererArr", &EffectControl::particleSystemRendererArr, Saved | Scripted)
        .Field("rendererArr", &EffectControl::rendererArr, Saved | Scripted)
        .Field("graphicArr", &EffectControl::graphicArr, Saved | Scripted)
        .Field("animationArr", &EffectControl::animationArr, Saved | Scripted)
        .Field("animatorArr", &EffectControl::animatorArr, Saved | Scripted)
        .Field("billBoardArr", &EffectControl::billBoardArr, Saved | Scripted)
        .Field("animationClipHash", &EffectControl::animationClipHash, Saved | Scripted)
        .Field("fxDelayArr", &EffectControl::fxDelayArr, Saved | Scripted)
        .Field("emitterSound", &EffectControl::emitterSound, Saved | Scripted)
        .Field("effectSound", &EffectControl::effectSound, Saved | Scripted)
        .Field("fxLodGroupComp", &EffectControl::fxLodGroupComp, Saved | Scripted)
        .Field("fXLOD", &EffectControl::fXLOD, Scripted)
        .Field("_active", &EffectControl::_active, Scripted)
        .Field("mIsAnimatorReset", &EffectControl::mIsAnimatorReset, Scripted)
        .Method("SetActive", &EffectControl::SetActive, Scripted)
        .Method("SetLayer", &EffectControl::SetLayer, Scripted)
        .Method("ResetLayer", &EffectControl::ResetLayer, Scripted)
        .Method("SetQueue", &EffectControl::SetQueue, Scripted)
        .Method("ResetQueue", &EffectControl::ResetQueue, Scripted)
        .Method("OnPause", &EffectControl::OnPause, Scripted)
        .Method("OnResume", &EffectControl::OnResume, Scripted)
        .Method("OnFree", &EffectControl::OnFree, Scripted)
        .Method("Create", &EffectControl::Create, Scripted)
        .Method("ReStartAnimator", &EffectControl::ReStartAnimator, Scripted)
        .Method("DisableAnimator", &EffectControl::DisableAnimator, Scripted)
        .Method("CacheAnimatorBindInfo", &EffectControl::CacheAnimatorBindInfo, Scripted)
        .Method("ClearAnimatorBindInfo", &EffectControl::ClearAnimatorBindInfo, Scripted)
        .Method("GetActiveParticleSystemArr", &EffectControl::GetActiveParticleSystemArr, Scripted)
        .Method("Bind", &EffectControl::Bind, Scripted)
        .Method("UnBind", &EffectControl::UnBind, Scripted)
        .Method("OnUpdate", &EffectControl::OnUpdate, Scripted)
        .Method("ForceInit", &EffectControl::ForceInit, Scripted)
        .Property("InstanceID", &EffectControl::InstanceID, Scripted);
    BRASK_ENUM(EEffectType, General, Sub, AddCommander);
    BRASK_ENUM(EEffectBindType, World, Local, Origin);
}

// Scripts get the table itself under `_dic`, so the map-like members of ControlTable are part of
// what they may use.
void EffectManager::Describe(ClassBuilder<EffectManager>& type) {
    type.Field("_dic", &EffectManager::_dic, Scripted)
        .Method("AddEffectToInstance", &EffectManager::AddEffectToInstance, Scripted)
        .Method("GetEffectControl", &EffectManager::GetEffectControl, Scripted)
        .Method("RemoveEffectControl", &EffectManager::RemoveEffectControl, Scripted);
}

}  // namespace GameFramework::Battle::Core
