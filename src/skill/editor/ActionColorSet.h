#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

/// The colours in which an authoring window draws an action and its selection, as it previews and when disabled.
class ActionColorSet {
    BRASK_CLASS(ActionColorSet)

public:
    engine::Color normal = engine::Color::Gray() * 1.5f;
    engine::Color normalSelected = engine::Color::Yellow();
    engine::Color preview = engine::Color::Yellow() * 0.6f;
    engine::Color previewSelected = engine::Color::Yellow();
    engine::Color disabled = engine::Color::Gray() * 0.5f;
    engine::Color disabledSelected = engine::Color::Red() * 0.5f;
};

/// The colours of a track's frame bar: a new track's colour when normal.
class ActionColorFrameBar : public ActionColorSet {
    BRASK_CLASS(ActionColorFrameBar, ActionColorSet)

public:
    /// The kind names the bar for the window; the colours do not depend on it.
    explicit ActionColorFrameBar(const std::string& kind = {});
};

}  // namespace SkillsEditor::Framework
