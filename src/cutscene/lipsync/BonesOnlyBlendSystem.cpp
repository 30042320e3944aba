/*
 * Registers the class with the engine and describes no members.
 */
#include "cutscene/lipsync/BonesOnlyBlendSystem.h"

void BonesOnlyBlendSystem::Describe(engine::ClassBuilder<BonesOnlyBlendSystem>&) {}
