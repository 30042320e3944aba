#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/IMorphItem.h"
#include "engine/object/Owner.h"

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

namespace CharacterCustomize {

class LookAtForBody;
class MorphField;

/// The face editor's preview item, the only one of the preview field: it puts the edited head on an outfit, plays a
/// facial motion with its voice and a body action on head and outfit together, and switches the lighting environment.
/// Four round buttons open its panels: motions, outfits, actions and environments. Outfits are copies of the
/// templates of the resource folder "Cloth", in path order, each with an animator and a body look-at on its root; they
/// hang under the editor's model root. The voice of motion i is clip i of the resource folder "Audio". Its index is
/// the selected outfit. Held by its field for the editor's life. Main thread only.
class MorphPreview : public IMorphItem, public engine::Lifetime {
    BRASK_CLASS(MorphPreview, IMorphItem)

public:
    static constexpr const char* kName = "Preview";
    static constexpr const char* kClothFolder = "Cloth";
    static constexpr const char* kAudioFolder = "Audio";
    static constexpr float kPanelSize = 200;

    explicit MorphPreview(std::shared_ptr<MorphField> morphField);

    /// Throws for an index that names no outfit.
    void SelectCloth(int index);
    /// `clip` may be none: the motion then plays without a voice.
    void PlayMotion(const std::string& motionName, engine::Handle<engine::AudioClip> clip);
    void PlayAction(const std::string& actionName);
    void SetCameraToHead();
    void SetCameraToBody();
    std::shared_ptr<ResultData> GetColorizeData() { return nullptr; }

    /// Selects the outfit `texOrHairIndex`; one that names no outfit is refused with an error line, and the outfit
    /// stays. The colours are not used.
    void Preset(int texOrHairIndex, float hue, engine::Vector2 sv, std::shared_ptr<ResultData> resultData) override;
    /// Makes the outfits anew on the reloaded model, when the folder still holds as many.
    void Refresh() override;
    std::vector<engine::Handle<engine::Animator>> GetAnimators() override { return _animators; }
    std::string GetName() override { return kName; }
    int GetIndex() override { return _selectClothIndex; }
    engine::Color GetColor() override { return engine::Color::Black(); }
    std::vector<engine::Handle<engine::GameObject>> GetMotionAndAction() override;
    std::vector<float> GetResult() override { return {}; }
    std::vector<engine::Handle<engine::Slider>> GetSliders() override { return {}; }
    engine::Handle<engine::Transform> GetSelectHairMesh() override;
    engine::Handle<engine::Transform> GetSelectHairBone() override { return {}; }
    void RemoveHairBone() override {}
    /// Destroys every outfit but the selected one.
    void RemoveCloth() override;

    engine::Handle<engine::GameObject> _motionObj;
    engine::Handle<engine::GameObject> _actionObj;
    engine::Handle<engine::GameObject> _clothObj;
    engine::Handle<engine::GameObject> _enviroObj;
    engine::Handle<engine::GameObject> _motionControlObj;
    engine::Handle<engine::GameObject> _clothControlObj;
    engine::Handle<engine::GameObject> _actionControlObj;
    engine::Handle<engine::GameObject> _enviroControlObj;
    bool _isPlaying = false;
    std::vector<engine::Handle<engine::Animator>> _animators;
    engine::Handle<engine::GameObject> _currentCloth;
    engine::Handle<engine::GameObject> _selectCloth;
    int _selectClothIndex = 0;
    engine::Handle<engine::Animator> _selectAnimator;
    engine::Handle<engine::Transform> _selectClothContent;
    std::vector<engine::Handle<engine::GameObject>> _clothObjs;
    std::vector<engine::Handle<engine::GameObject>> _selectColthBtns;
    std::vector<engine::Handle<engine::Object>> _objs;
    engine::Handle<LookAtForBody> _currentLookAt;
    engine::Handle<LookAtForBody> _lastLookAt;
    /// Weak, since the field holds its items.
    std::weak_ptr<MorphField> _morphField;

private:
    /// A round button under the field's section that opens `panel`; `onSelected` runs when it is chosen.
    /// `onSelected` may be none.
    engine::Handle<engine::GameObject> MakeEntry(const std::shared_ptr<MorphField>& field, const std::string& name,
                                                 const std::string& label, engine::Handle<engine::GameObject> panel,
                                                 void (MorphPreview::*onSelected)());
    engine::Handle<engine::GameObject> MakeListPanel(const std::shared_ptr<MorphField>& field) const;
    void BuildMotions(const std::shared_ptr<MorphField>& field);
    void BuildCloths(const std::shared_ptr<MorphField>& field);
    void BuildActions(const std::shared_ptr<MorphField>& field);
    void BuildEnvironments(const std::shared_ptr<MorphField>& field);
    void LoadCloth();
    /// A press button under `list`, named and labelled `name`.
    static engine::Handle<engine::GameObject> AddListButton(engine::Handle<engine::Transform> list,
                                                            const std::string& name);
    bool IsCloth(int index) const;
};

}  // namespace CharacterCustomize
