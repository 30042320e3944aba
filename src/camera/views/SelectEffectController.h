#pragma once

#include "assets/RefSet.h"
#include "engine/scene/Behaviour.h"

/// Keeps one marker effect, such as a ring, under the selected target. Scripts load the effect once by name, choose the
/// target and the height, and show or hide it. The effect and its asset outlive scene loads. Main thread only.
class SelectEffectController : public engine::Behaviour {
    BRASK_CLASS(SelectEffectController, engine::Behaviour)

public:
    /// The one that registered first; later ones are refused.
    static inline engine::Handle<SelectEffectController> Instance;

    /// Loads the effect unless there is one, or one is on its way.
    void SetEffect(const std::string& effectName);
    void ShowEffect(bool active);
    /// An empty target stops the following; the marker stays where it is.
    void SelectTarget(engine::Handle<engine::Transform> target) { _target = target; }
    void SetOffsetY(float offsetY) { _offsetY = offsetY; }
    /// Parks the effect far away and forgets the target.
    void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AdoptEffect(engine::Handle<engine::GameObject> sample);

    static inline const BraskEngine::RefSetPtr EffectRefSet = BraskEngine::RefSet::New();

    engine::Handle<engine::Transform> _effect;
    engine::Handle<engine::Transform> _target;
    float _offsetY = 0;
    engine::Vector3 _position;
    bool m_isLoading = false;  ///< A second `SetEffect` during the load would make a second marker.
};
