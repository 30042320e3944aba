#pragma once

#include "engine/scene/Behaviour.h"

// Marks and values that only travel with templates.

/// Numbers that a template holds for its script.
class UIParameter : public engine::Behaviour {
    BRASK_CLASS(UIParameter, engine::Behaviour)

public:
    std::vector<float> parameters;
};

/// Marks the root of a UI template.
class UITemplate : public engine::Behaviour {
    BRASK_CLASS(UITemplate, engine::Behaviour)
};

struct UITemplateID {
    BRASK_RECORD(UITemplateID)

    std::vector<int> m_guids;
};

/// Marks an object as a set of arrows.
class MultipleArrow : public engine::Behaviour {
    BRASK_CLASS(MultipleArrow, engine::Behaviour)
};
