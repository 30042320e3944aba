#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class PlayableDirector;
}  // namespace engine

/// Holds a cut-scene role: at start-up it puts the player's model (a copy, or the prepared model itself) in place of
/// an empty holder, strips it, binds it and its ornaments to the tracks of the player's sex, and finds its head
/// animator. It then plays faces and moves the mouth of the player's lines.
class TimelineRole : public engine::Behaviour {
    BRASK_CLASS(TimelineRole, engine::Behaviour)

public:
    struct Orna {
        BRASK_RECORD(Orna)

        engine::Handle<engine::GameObject> prefab;
        std::string bone;   ///< Name or path below the model.
        std::string track;  ///< May be empty.
    };

    struct Role {
        BRASK_RECORD(Role)

        std::string track;
        std::vector<Orna> ornas;
    };

    TimelineRole();

    /// The role object prepared for index `index`, else the prepared copy of the player's role, else the player's
    /// look-at object; nothing outside the game.
    engine::Handle<engine::GameObject> GetCurrentRole();
    /// Plays that state of the head's layer "face" when it has it.
    void PlayExpression(std::string_view animationName);

    /// Only voices whose names end with "WanJia" move the role's mouth.
    void StartPlayingMouthAnimationSyncAudio(std::string audioName);
    void StopMouthAnimation();
    void TickMouthAnimationState();
    int RandomMouthAnim();

    engine::Handle<engine::PlayableDirector> director;
    bool showWeapon = true;
    int index = 0;
    Role male;
    Role female;
    int body = 0;  ///< 1: a male model is bound, 2: a female one.
    engine::Handle<engine::Animator> headAnimator;
    std::vector<int> lipSyncAnimStateNameList;
    int lipCurAnimStateId = 0;
    int lipCurAnimStateIndex = 1;
    int lipStopAnimStateId = 0;  ///< "lipStop", set by the constructor.
    int mouthLayerIndex = 1;
    std::string audioEvent;
    float audioPlayStartTime = 0;
    bool bPlayingMouthAni = false;
    bool m_banPlayMouthAni = false;

protected:
    void Awake() override;

private:
    void Error(std::string_view message) const;
    void BindTrack(engine::GameObject& model, const Role& role);
    void BindOrnaments(engine::GameObject& model, const Role& role);
    void FindHeadAnimator(engine::GameObject& model);
};
