/*
 * Registers the box's centre and size as fields that are saved and open to scripts.
 */
#include "engine/graphics/lighting/ReflectionProbe.h"

namespace engine {

void ReflectionProbe::Describe(ClassBuilder<ReflectionProbe>& type) {
    type.Field("center", &ReflectionProbe::center, Saved | Scripted)
        .Field("size", &ReflectionProbe::size, Saved | Scripted);
}

}  // namespace engine
