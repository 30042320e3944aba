#pragma once

#include <string>

#include "core/SimpleActionBehaviour.h"
#include "engine/scene/Behaviour.h"

/// Removes its object when it belongs to the other sex than the player's model.
class TimelineMF : public engine::Behaviour {
    BRASK_CLASS(TimelineMF, engine::Behaviour)

public:
    bool isMale = false;

protected:
    void Awake() override;
};

/// An authoring action that switches the shadows of a cut-scene's characters and cameras on or off.
class TimelineShadowSetter : public SimpleActionBehaviour {
    BRASK_CLASS(TimelineShadowSetter, SimpleActionBehaviour)

public:
    std::string EditorActionName() const override;
    void ExecuteEditorAction() override;
    /// Every camera below, inactive ones included, sees the layer "MeshShadowReceiver" or not.
    void SetCamera(bool enableShadow);
    /// Every skinned mesh below goes on the layer "CutScene", casts shadows or not, and receives none.
    void SetCharacterLayer(bool enableShadow);

    bool mEnableShadow = false;
};

/// Starts the cut-scene camera where the game camera stands.
class TimelineSyncCamera : public engine::Behaviour {
    BRASK_CLASS(TimelineSyncCamera, engine::Behaviour)

protected:
    void Awake() override;
};
