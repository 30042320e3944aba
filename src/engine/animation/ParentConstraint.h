#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

/// One transform that a constraint follows, and how much it counts beside the others.
struct ConstraintSource {
    BRASK_RECORD(ConstraintSource)

    Handle<Transform> sourceTransform;
    float weight = 1;
};

/// Moves and turns its object as if it were a child of its sources, blended by their weights, once the animators
/// have posed the frame. A source's offsets are the object's pose in that source's space; without them the object sits
/// on the source. Sources that have died or weigh nothing are left out; with none left the object stays where it is.
/// It runs first of the late-frame callbacks, so that what follows sees the constrained pose.
class ParentConstraint : public Behaviour {
    BRASK_CLASS(ParentConstraint, Behaviour)

public:
    static constexpr int kExecutionOrder = -10'000;

    int SourceCount() const { return static_cast<int>(m_sources.size()); }
    /// These throw for an index outside the list.
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    void RemoveSource(int index);
    /// Its index.
    int AddSource(const ConstraintSource& source);
    void SetSources(const std::vector<ConstraintSource>& sources);

    /// Applies the sources now.
    void Apply();

    bool constraintActive = true;
    float weight = 1;  ///< 0 leaves the object alone, 1 puts it wholly where the sources say.
    std::vector<Vector3> translationOffsets;
    std::vector<Vector3> rotationOffsets;  ///< Euler angles.

protected:
    void LateUpdate() override;

private:
    void CheckIndex(int index) const;

    std::vector<ConstraintSource> m_sources;
};

}  // namespace engine
