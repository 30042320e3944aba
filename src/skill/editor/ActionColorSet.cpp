/*
 * Gives the frame bar its own normal colour and describes both colour classes to the object
 * system, the six fields once, on the base.
 */
#include "skill/editor/ActionColorSet.h"

using namespace engine;

namespace SkillsEditor::Framework {

ActionColorFrameBar::ActionColorFrameBar(const std::string& /*kind*/) {
    // Runs after the base's member initialisers, so it replaces only the grey; the other five
    // colours keep their defaults.
    normal = Color(0, 0.7019608f, 0.54901963f, 1);
}

void ActionColorSet::Describe(ClassBuilder<ActionColorSet>& type) {
    type.Constructor<>()
        .Field("normal", &ActionColorSet::normal, Scripted)
        .Field("normalSelected", &ActionColorSet::normalSelected, Scripted)
        .Field("preview", &ActionColorSet::preview, Scripted)
        .Field("previewSelected", &ActionColorSet::previewSelected, Scripted)
        .Field("disabled", &ActionColorSet::disabled, Scripted)
        .Field("disabledSelected", &ActionColorSet::disabledSelected, Scripted);
}

void ActionColorFrameBar::Describe(ClassBuilder<ActionColorFrameBar>& type) {
    type.Constructor<std::string>();
}

}  // namespace SkillsEditor::Framework
