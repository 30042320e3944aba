#pragma once

#include "engine/scene/Behaviour.h"

// Each adjusts the text on its object when it wakes, in one language only.

namespace BraskEngine {

/// The font size for English. Below 1 it changes nothing.
class TextSizeEn : public engine::Behaviour {
    BRASK_CLASS(TextSizeEn, engine::Behaviour)

public:
    void Excute();

    int size = 0;

protected:
    void Awake() override { Excute(); }
};

/// The font size for traditional Chinese.
class TextSizeTw : public engine::Behaviour {
    BRASK_CLASS(TextSizeTw, engine::Behaviour)

public:
    int size = 0;

protected:
    void Awake() override;
};

/// The line spacing for English. At 0 it changes nothing.
class TextSpacingEn : public engine::Behaviour {
    BRASK_CLASS(TextSpacingEn, engine::Behaviour)

public:
    float space = 0;

protected:
    void Awake() override;
    void ApplyIn(std::string_view language);
};

/// The line spacing for traditional Chinese.
class TextSpacingTw : public TextSpacingEn {
    BRASK_CLASS(TextSpacingTw, TextSpacingEn)

protected:
    void Awake() override;
};

}  // namespace BraskEngine
