#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace PostProcessing {
class MWDepthOfField;
class PostProcessVolume;
}  // namespace PostProcessing

namespace BraskEngine {

/// Asks every post volume for depth of field while it is enabled: a close-up rig, a dialogue, a story camera. Of the
/// requests alive at once the one enabled last wins, and disabling it hands the volumes back to the one before.
/// Flagged `IsForFog`, it is a fog-fade request instead, which moves the volumes' height fog between its two states
/// when `FadeToFog` is called, and never touches depth of field.
class MWDepthForCamera : public engine::Behaviour {
    BRASK_CLASS(MWDepthForCamera, engine::Behaviour)

public:
    void SetMWDepthOfField(bool enable);
    void FadeToFog(bool enable);
    /// Runs what enabling and then disabling does, so that the settings are made before the first real use.
    void Preheat() {
        OnEnable();
        OnDisable();
    }

    /// Every live request, in creation order.
    static const std::vector<engine::Handle<MWDepthForCamera>>& Requests() { return _mList; }

    bool IsForFog = false;
    float StartTime = 1.5f;  ///< Seconds of the fade toward fog.
    float EndTime = 1;       ///< Seconds of the fade back.
    float m_focusDistance = 0.1f;
    float m_focusRange = 9;
    float m_bokehRadius = 4.5f;
    float m_nearBlend = 1;
    int m_index = 0;  ///< When it was last enabled; the highest wins.
    bool bAdd = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddFunc();
    void WriteValues(PostProcessing::MWDepthOfField& settings) const;
    /// The live depth request, other than this one, that was enabled last; null when there is none.
    static MWDepthForCamera* LatestOtherRequest(const MWDepthForCamera& self);

    static std::vector<engine::Handle<MWDepthForCamera>> _mList;
    static int _index;
};

}  // namespace BraskEngine
