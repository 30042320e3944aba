#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

/// One step of a tutorial guide that points at the object whose `GuideComponent` lists it. The Lua guide gives the
/// fields their meaning; the components read only the id, the step and how a list entry is found.
struct GuideInfo {
    BRASK_RECORD(GuideInfo)

    // The names are those that the guide's designers see.
    enum class listPosType : int32_t {
        无,
        一般UIList下按cell位置查找,
        UIList下按功能id查找,
        主界面动态加载prefab按功能id查找,
        UIList下按背包道具id查找,
        UIList下按任务id查找,
        UIList下按机关道具id查找,
        UIList下工具道具id查找,
    };
    enum class operationalType : int32_t {
        点击luaButton,
        按下luaButton,
        按下弹起luaButton,
        拖拽JoystickView,
        屏幕滑动,
        点击任意区域,
        按下然后弹起luaButton,
        按下弹起和拖拽,
    };
    enum class forbiddenType : int32_t { 禁止移动并且屏蔽点击, 禁止玩家移动, 屏蔽引导以外的界面点击, 定帧, 无 };
    enum class conditionType : int32_t { 无, 主界面右下状态1, 主界面右下状态2, 自动播放一次遮罩动效 };
    enum class waitTriggerType : int32_t { 无, 指定npc血量少于特定值, 等待时间, UIList额外查找参数 };
    enum class arrowDirect : int32_t { 无, 左, 右, 上, 下 };

    int GetListPosTypeValue() const { return static_cast<int>(m_listPosType); }
    int GetForbiddenBehaviourValue() const { return static_cast<int>(m_ForbiddenBehaviour); }
    int GetSpecialConditionValue() const { return static_cast<int>(m_SpecialCondition); }
    int GetWaitTriggerTypeValue() const { return static_cast<int>(m_WaitTriggerType); }
    int GetOperationalValue() const { return static_cast<int>(m_Operational); }
    int GetArrowDirectValue() const { return static_cast<int>(m_arrowDirect); }

    /// The step targets an entry of the list that its object carries.
    bool IsListBound() const {
        return m_listPos > 0 && m_listPosType != listPosType::无 &&
               m_listPosType != listPosType::主界面动态加载prefab按功能id查找;
    }

    bool operator==(const GuideInfo&) const = default;

    int m_GuideId = 0;
    int m_GuideStep = 1;
    int m_GuideStepNum = 1;
    bool m_ImainUI = false;
    int m_listPos = 0;
    listPosType m_listPosType = listPosType::无;
    std::string m_subPath;
    std::string m_EffectName;
    engine::Vector3 m_EffectPos;
    int m_DialogueId = 0;
    engine::Vector3 m_TextPos;
    int m_TextType = 0;
    int m_GuideTime = -1;
    int m_blackBoardType = 0;
    float m_blackBoardAlpha = 0.85f;
    forbiddenType m_ForbiddenBehaviour = forbiddenType::禁止移动并且屏蔽点击;
    conditionType m_SpecialCondition = conditionType::无;
    waitTriggerType m_WaitTriggerType = waitTriggerType::无;
    std::vector<int> m_WaitTriggerParmas;
    operationalType m_Operational = operationalType::点击luaButton;
    arrowDirect m_arrowDirect = arrowDirect::无;
    engine::Vector3 m_MaskScale;
};
