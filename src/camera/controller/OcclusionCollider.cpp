/*
 * Registers the marker's enum names and its one saved field, type.
 */
#include "camera/controller/OcclusionCollider.h"

using namespace engine;

void OcclusionCollider::Describe(ClassBuilder<OcclusionCollider>& type) {
    BRASK_ENUM(OcclusionColliderType, Pull, NotModel, NotPull);
    type.Field("type", &OcclusionCollider::type, Saved);
}
