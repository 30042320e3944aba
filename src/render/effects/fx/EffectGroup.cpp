/*
 * Switches between effect variants by toggling instances that are created on demand under this
 * object. ChangeEffectIndex handles the lock and records the request, and Show does the hiding,
 * showing and creating. Both work on _mInstances, which maps a variant's index to the instances
 * made for it, and GetEffects hands out a copy of one such list.
 */
#include "render/effects/fx/EffectGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;

// The requests 2, -1, 3, kReleaseLock show variant 2, hide everything, record 3 unseen and then
// show 3. A negative index leaves m_index alone, so releasing the lock without a new request
// brings back variant 2.
void EffectGroup::ChangeEffectIndex(int index) {
    if (index < 0) {
        m_lockExecute = true;
        for (const auto& [variant, instances] : _mInstances) {
            for (const Handle<GameObject>& instance : instances) {
                if (instance) {
                    instance->SetActive(false);
                }
            }
        }
        return;
    }
    // Handled before m_index is written, so the release value is never recorded as a variant.
    if (index == kReleaseLock) {
        m_lockExecute = false;
        // Nothing was requested yet, so there is nothing to show.
        if (m_index < 0) {
            return;
        }
        Show(m_index);
        return;
    }
    m_index = index;
    if (!m_lockExecute) {
        Show(index);
    }
}

void EffectGroup::Show(int index) {
    // The limit is the number of entries, not of variants; beyond it the current variant stays
    // visible.
    if (index >= static_cast<int>(mEffects.size())) {
        return;
    }
    for (const auto& [variant, instances] : _mInstances) {
        for (const Handle<GameObject>& instance : instances) {
            if (instance) {
                instance->SetActive(variant == index);
            }
        }
    }
    // The loop above has already switched a known variant back on, so only a new one goes on to be
    // instantiated.
    if (_mInstances.TryGet(index)) {
        return;
    }
    std::vector<Handle<GameObject>> made;
    for (const EffectInfo& info : mEffects) {
        if (info.index != index || !info.prefabObj) {
            continue;
        }
        const Handle<GameObject> instance = Instantiate(info.prefabObj, GetTransform());
        instance->GetTransform()->SetLocalPosition(info.pos);
        instance->SetName(info.prefabObj->Name());
        made.push_back(instance);
    }
    // An index without usable entries is not stored, so a later request searches mEffects again,
    // and GetEffects returns none for it.
    if (!made.empty()) {
        _mInstances.insert_or_assign(index, std::move(made));
    }
}

std::optional<std::vector<Handle<GameObject>>> EffectGroup::GetEffects(int index) const {
    const std::vector<Handle<GameObject>>* found = _mInstances.TryGet(index);
    return found ? std::optional(*found) : std::nullopt;
}

void EffectInfo::Describe(ClassBuilder<EffectInfo>& type) {
    type.Field("prefabObj", &EffectInfo::prefabObj, Saved | Scripted)
        .Field("pos", &EffectInfo::pos, Saved | Scripted)
        .Field("index", &EffectInfo::index, Saved | Scripted);
}

void EffectGroup::Describe(ClassBuilder<EffectGroup>& type) {
    type.Name("EffectGroup")
        .Field("mEffects", &EffectGroup::mEffects, Saved | Scripted)
        .Field("m_lockExecute", &EffectGroup::m_lockExecute, Saved)
        .Method("ChangeEffectIndex", &EffectGroup::ChangeEffectIndex, Scripted)
        .Method("GetEffects", &EffectGroup::GetEffects, Scripted);
}
