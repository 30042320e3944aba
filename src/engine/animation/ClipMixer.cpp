/*
 * Blends the sampled poses of several clips into one and writes it to the object's bones and
 * values. `Add` collects clips, binding each on first use, and the two apply methods differ only
 * in the base pose that they hand to `Write`. The mix stays until `Clear`, so applying again
 * writes it again.
 */
#include "engine/animation/ClipMixer.h"

#include <algorithm>

#include "engine/animation/internal/Rig.h"
#include "engine/scene/Transform.h"

namespace engine {

ClipMixer::ClipMixer(Transform& root)
    : m_root(&root),
      m_rig(std::make_unique<Rig>(root)),
      m_base(std::make_unique<Pose>()),
      m_sample(std::make_unique<Pose>()),
      m_result(std::make_unique<Pose>()) {}

ClipMixer::~ClipMixer() = default;

int ClipMixer::IndexOf(const AnimationClip& clip) {
    const Handle<const AnimationClip> handle(&clip);
    const auto found = std::ranges::find(m_bound, handle, &Bound::clip);
    if (found != m_bound.end()) {
        return static_cast<int>(found - m_bound.begin());
    }
    // Entries are only ever appended, so the indexes held in `m_mix` stay right even when the
    // vector grows and moves its contents.
    m_bound.push_back({handle, std::make_unique<PoseSlots>(m_rig->Bind(clip))});
    return static_cast<int>(m_bound.size()) - 1;
}

void ClipMixer::Bind(const AnimationClip& clip) {
    IndexOf(clip);
}

void ClipMixer::Clear() {
    m_mix.clear();
}

void ClipMixer::Add(const AnimationClip& clip, float time, float weight) {
    // As only weights above 0 get in, the running total in `Write` is never 0 when it divides.
    if (weight > 0) {
        m_mix.push_back({IndexOf(clip), time, weight});
    }
}

void ClipMixer::Apply() {
    if (!IsEmpty() && m_root) {
        Write(m_rig->Rest());
    }
}

void ClipMixer::ApplyOverCurrent() {
    if (!IsEmpty() && m_root) {
        m_rig->ReadCurrent(*m_base);
        Write(*m_base);
    }
}

void ClipMixer::Restore() {
    if (m_root) {
        m_rig->WriteBones(m_rig->Rest());
        m_rig->WriteValues(m_rig->Rest());
    }
}

void ClipMixer::Write(const Pose& base) {
    // The clips' weighted average, then as much of it over the base as the weights add up to.
    const Pose baseCopy = base;
    *m_result = baseCopy;
    float total = 0;
    for (const Mixed& mixed : m_mix) {
        const Bound& bound = m_bound[mixed.bound];
        // The clip has died. Its weight is not counted, so it falls to the other clips, or to the
        // base if they add up to less than 1.
        if (!bound.clip) {
            continue;
        }
        total += mixed.weight;
        *m_sample = baseCopy;
        m_sample->Sample(*bound.clip, *bound.slots, mixed.time);
        // Dividing by the total so far keeps a running average. Weights 0.5, 0.25 and 0.25 blend
        // in with shares 1, 1/3 and 1/4, which leaves the clips at 1/2, 1/4 and 1/4.
        m_result->Blend(*m_sample, mixed.weight / total);
    }
    // A total of 0.75 leaves a quarter to the base, and 0, when all clips have died, leaves all of
    // it. From 1 up the base has no part.
    if (total < 1) {
        Pose mixed = std::move(*m_result);
        *m_result = baseCopy;
        m_result->Blend(mixed, total);
    }
    m_rig->WriteBones(*m_result);
    m_rig->WriteValues(*m_result);
}

}  // namespace engine
