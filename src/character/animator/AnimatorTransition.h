#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/scene/Behaviour.h"

/// How one state fades into another.
struct AnimatorTransitionData {
    BRASK_RECORD(AnimatorTransitionData)

    float ExitTime = 0;
    bool FixedDuration = false;  ///< The next two are in seconds, not in lengths of a state.
    float TransitionDuration = 0;
    float TransitionOffset = 0;
};

struct AnimatorTransitionMap {
    BRASK_RECORD(AnimatorTransitionMap)

    int OriginStateNameHash = 0;
    int DestinationStateNameHash = 0;
    AnimatorTransitionData TransitionData;
};

/// The transitions that the artists have set for pairs of states.
class AnimatorTransitionStore : public engine::DataAsset {
    BRASK_CLASS(AnimatorTransitionStore, engine::DataAsset)

public:
    void Clear() { List.clear(); }
    bool Contain(int originNameHash, int destinationNameHash) const;

    std::vector<AnimatorTransitionMap> List;
};

/// Offers a store's transitions to `PerfTuner::CrossFade` for the animator beside it. Components of one store share its
/// index, in which the first entry of a pair wins.
class AnimatorTransition : public engine::Behaviour {
    BRASK_CLASS(AnimatorTransition, engine::Behaviour)

public:
    /// Takes up `StoreAsset`, if there is one.
    void SetUp();
    /// Indexes the store again, after its list has changed.
    void InitDictionary();
    std::optional<AnimatorTransitionData> GetTransitionData(int originNameHash, int destinationNameHash) const;

    engine::Handle<AnimatorTransitionStore> StoreAsset;

protected:
    void Awake() override { SetUp(); }

private:
    /// By origin and destination.
    using Index = std::map<std::pair<int, int>, AnimatorTransitionData>;

    void IndexStore();

    static inline std::unordered_map<engine::Handle<AnimatorTransitionStore>, Index> Transitions;
};
