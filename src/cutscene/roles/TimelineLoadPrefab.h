#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

enum class SelfModelType { Male = 1, Female = 2 };

/// Puts a model under its holder when it starts: a template's copy, or a copy of the player's own model under the
/// placeholder skeleton of the player's sex, and carries the placeholder bones' attachments over to the model.
class TimelineLoadPrefab : public engine::Behaviour {
    BRASK_CLASS(TimelineLoadPrefab, engine::Behaviour)

public:
    void LoadPrefab();
    /// Whether a loaded model still exists.
    bool HadShowLoadPrefab() const;
    void ShowLoadPrefab();
    void RemoveLoadPrefab();

    engine::Handle<engine::GameObject> prefabObj;
    int layer = 0;  ///< A layer mask; 0 stands for "CutScene".
    bool isHideWeapon = false;
    bool isSelf = false;
    bool isMoveAnimator = true;
    SelfModelType selfType = SelfModelType::Male;
    bool skipResetRotation = false;
    std::vector<std::string> copyBones;
    bool m_hasExecute = false;
    engine::Handle<engine::GameObject> role_male;
    engine::Handle<engine::GameObject> role_female;
    engine::OrderedMap<SelfModelType, engine::Handle<engine::GameObject>> m_roleObjDic;
    std::vector<engine::Handle<engine::GameObject>> _prefabObjList;

protected:
    void Awake() override { LoadPrefab(); }
    void OnDestroy() override { _prefabObjList.clear(); }

private:
    engine::Handle<engine::GameObject> CopySelf(engine::Handle<engine::GameObject>& skeleton);
    void PlaceModel(engine::GameObject& model);
    void CarryAttachments(engine::GameObject& skeleton, engine::GameObject& model);
};
