#pragma once

namespace SkillsEditor::Framework {

/// The reset step of every pooled framework object: it returns the object to its just-made state.
class IEditorClass {
public:
    virtual ~IEditorClass() = default;
    virtual void OnReset() = 0;
};

}  // namespace SkillsEditor::Framework
