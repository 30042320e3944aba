#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "ui/guide/GuideInfo.h"

/// Tells the Lua guide (`GuideManager`) when an object that guide steps point at is made, shown, hidden and
/// destroyed, with the steps' ids. One that is placed on a list waits for the list to fill before it reports; one
/// made before Lua is ready waits for the next that starts after.
class GuideComponent : public engine::Behaviour {
    BRASK_CLASS(GuideComponent, engine::Behaviour)

public:
    enum Phase { kEnabled = 1, kDisabled = 2, kDestroyed = 3 };

    void Init(bool isInit);

    std::vector<GuideInfo> m_GuideinfoLs;

    int rawNum = 0;
    std::vector<int> guidels;
    std::vector<int> guideStepls;
    bool waitFrame = false;
    bool listCallBack = false;

    /// Shared by all, and looked up again once the state that they came from has closed.
    static inline engine::LuaFunction initGuideData;
    static inline engine::LuaFunction dealGuidDataWithLifeCircle;
    static inline std::vector<engine::Handle<GuideComponent>> listCom;
    static inline bool isWaitInit = false;

protected:
    void Awake() override { Init(true); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void FindLuaFunctions();
    void OnListCallBack();
    void BindToList();
    void InitWaiting();
    void Report(Phase phase) const;
    void ReportInit() const;
    /// Logs a template without steps.
    bool HasSteps() const;
};
