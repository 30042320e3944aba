/*
 * Averages the poses of weighted sources and moves the object to the result in each late update,
 * or whenever `Apply` is called. Offsets live in two lists of their own, matched to the sources by
 * index alone, so edits to the sources have to keep that match in mind. Methods that take an index
 * check it first and throw before they touch anything.
 */
#include "engine/animation/ParentConstraint.h"

#include "engine/base/Error.h"

namespace engine {

ConstraintSource ParentConstraint::GetSource(int index) const {
    CheckIndex(index);
    return m_sources[static_cast<size_t>(index)];
}

void ParentConstraint::SetSource(int index, const ConstraintSource& source) {
    CheckIndex(index);
    m_sources[static_cast<size_t>(index)] = source;
}

void ParentConstraint::RemoveSource(int index) {
    CheckIndex(index);
    m_sources.erase(m_sources.begin() + index);
    // The offsets after the removed source move down with their sources. Either list may be
    // shorter than the sources: with three sources and one offset, removing source 0 drops that
    // offset, while removing source 2 leaves it.
    for (std::vector<Vector3>* offsets : {&translationOffsets, &rotationOffsets}) {
        if (index < static_cast<int>(offsets->size())) {
            offsets->erase(offsets->begin() + index);
        }
    }
}

int ParentConstraint::AddSource(const ConstraintSource& source) {
    // The offsets are left alone. The new source takes up any that already stand at its index, and
    // otherwise has none.
    m_sources.push_back(source);
    return SourceCount() - 1;
}

void ParentConstraint::SetSources(const std::vector<ConstraintSource>& sources) {
    // Offsets stay here too, and now apply to whichever sources hold their indexes.
    m_sources = sources;
}

void ParentConstraint::CheckIndex(int index) const {
    if (index < 0 || index >= SourceCount()) {
        throw Error("ParentConstraint has {} sources, so there is no source {}.", SourceCount(), index);
    }
}

void ParentConstraint::LateUpdate() {
    Apply();
}

void ParentConstraint::Apply() {
    if (!constraintActive || weight <= 0) {
        return;
    }
    Vector3 position = Vector3::Zero();
    // All zero rather than the identity, since this is the start of a sum and the identity would
    // pull on the result.
    Quaternion rotation(0, 0, 0, 0);
    float total = 0;
    for (size_t index = 0; index < m_sources.size(); ++index) {
        const ConstraintSource& source = m_sources[index];
        if (!source.sourceTransform || source.weight <= 0) {
            continue;
        }
        const Vector3 offset = index < translationOffsets.size() ? translationOffsets[index] : Vector3::Zero();
        const Vector3 turn = index < rotationOffsets.size() ? rotationOffsets[index] : Vector3::Zero();
        // The source's rotation comes first, so the offset turns about the source's own axes, as a
        // child's local rotation would.
        const Quaternion turned = source.sourceTransform->Rotation() * Quaternion::Euler(turn);
        position += source.sourceTransform->TransformPoint(offset) * source.weight;
        // Quaternions on opposite hemispheres would cancel out: each joins the sum on the side of the first.
        const float side = total > 0 && Quaternion::Dot(rotation, turned) < 0 ? -1.0f : 1.0f;
        // The sum is not of unit length, and is not divided by the total as the position is;
        // normalizing it at the end does the same for a rotation.
        rotation =
            Quaternion(rotation.x + side * turned.x * source.weight, rotation.y + side * turned.y * source.weight,
                       rotation.z + side * turned.z * source.weight, rotation.w + side * turned.w * source.weight);
        total += source.weight;
    }
    // No source counted. Returning here keeps the object in place and avoids a division by 0.
    if (total <= 0) {
        return;
    }
    Transform& transform = *GetTransform();
    // Sources at x = 0 and x = 8 with weights 3 and 1 sum to 8, and over a total of 4 that gives x
    // = 2. With the constraint's own weight at 0.5, an object at x = 6 moves to x = 4. Weights
    // above 1 act as 1.
    const float share = Mathf::Clamp01(weight);
    // The blend starts from the object's current pose, so a weight between 0 and 1 moves it closer
    // with each call unless something else, such as an animator, poses it again in between.
    transform.SetPositionAndRotation(Vector3::Lerp(transform.Position(), position / total, share),
                                     Quaternion::Slerp(transform.Rotation(), rotation.Normalized(), share));
}

void ConstraintSource::Describe(ClassBuilder<ConstraintSource>& type) {
    type.Constructor<>()
        .Field("sourceTransform", &ConstraintSource::sourceTransform, Saved | Scripted)
        .Field("weight", &ConstraintSource::weight, Saved | Scripted);
}

void ParentConstraint::Describe(ClassBuilder<ParentConstraint>& type) {
    // `m_sources` is saved but not marked as scripted; the methods registered below are the
    // scripted way to it.
    type.ExecutionOrder(kExecutionOrder)
        .Field("m_sources", &ParentConstraint::m_sources, Saved)
        .Field("constraintActive", &ParentConstraint::constraintActive, Saved | Scripted)
        .Field("weight", &ParentConstraint::weight, Saved | Scripted)
        .Field("translationOffsets", &ParentConstraint::translationOffsets, Saved | Scripted)
        .Field("rotationOffsets", &ParentConstraint::rotationOffsets, Saved | Scripted)
        .Property("sourceCount", &ParentConstraint::SourceCount, Scripted)
        .Method("GetSource", &ParentConstraint::GetSource, Scripted)
        .Method("SetSource", &ParentConstraint::SetSource, Scripted)
        .Method("RemoveSource", &ParentConstraint::RemoveSource, Scripted)
        .Method("AddSource", &ParentConstraint::AddSource, Scripted)
        .Method("SetSources", &ParentConstraint::SetSources, Scripted);
}

}  // namespace engine
