#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class UIFollowTarget;

/// The scene's collector of world-space UI followers: parents them under the text or chat root and every 91st frame
/// orders them far to near among their siblings, so that nearer plates draw over farther ones.
class UITopInfoManager : public engine::Behaviour {
    BRASK_CLASS(UITopInfoManager, engine::Behaviour)

public:
    static inline engine::Handle<UITopInfoManager> Instance;  ///< The last one started.

    void AddParent(UIFollowTarget& uiF);
    void AddUIlist(UIFollowTarget& uiF);
    void onReycle(UIFollowTarget& uiF);
    void onRemove(UIFollowTarget& uiF);
    /// -1 when a is farther, 1 when nearer.
    static int sortUI(const UIFollowTarget& a, const UIFollowTarget& b);
    /// Steps every listed follower now.
    void UIListUpdate();
    /// After the frame, parks a follower under the recycle root.
    engine::Routine onHideOperation(engine::Handle<UIFollowTarget> uiF);

    engine::Handle<engine::Transform> TextRootTransform;
    engine::Handle<engine::Transform> ChatTransform;
    engine::Handle<engine::Transform> ReycleTransform;
    std::vector<engine::Handle<UIFollowTarget>> UIlist;
    std::vector<engine::Handle<UIFollowTarget>> reyclelist;
    int framIndex = 0;
    int FrameThresh = 90;
    bool IsLateUpdate = true;

protected:
    void Awake() override;
    void Start() override { Instance = this; }
    void Update() override;
    void LateUpdate() override;

private:
    void Resort();
};
