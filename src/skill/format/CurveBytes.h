#pragma once

#include "engine/base/ByteReader.h"
#include "engine/math/AnimationCurve.h"

namespace SkillsEditor::Framework {

/// Reads a curve as the skill format stores it: key format, wrap modes, then the keys, weighted or not.
engine::AnimationCurve ReadCurve(engine::ByteReader& reader);

}  // namespace SkillsEditor::Framework
