/*
 * Describes a guide step to the engine: its enums, a default constructor, its fields, and the
 * getters that give Lua an enum's value as a plain int. Fields are registered as both saved and
 * scripted, the getters as scripted only. IsListBound is not registered, so it serves C++ callers
 * alone.
 */
#include "ui/guide/GuideInfo.h"

#include "engine/object/Enum.h"

void GuideInfo::Describe(engine::ClassBuilder<GuideInfo>& type) {
    using namespace engine;
    using Self = GuideInfo;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // The enumerators repeat the header's in the same order, and both lists change together.
    // Values count from 0, so 主界面动态加载prefab按功能id查找 is 3, the one kind besides 无 that IsListBound
    // rejects: m_listPos 2 with kind 4 is list bound, with kind 3 it is not.
    BRASK_ENUM(listPosType, 无, 一般UIList下按cell位置查找, UIList下按功能id查找, 主界面动态加载prefab按功能id查找,
               UIList下按背包道具id查找, UIList下按任务id查找, UIList下按机关道具id查找, UIList下工具道具id查找);
    BRASK_ENUM(operationalType, 点击luaButton, 按下luaButton, 按下弹起luaButton, 拖拽JoystickView, 屏幕滑动,
               点击任意区域, 按下然后弹起luaButton, 按下弹起和拖拽);
    // Here 无 comes last and is 4, unlike in the other enums that have it, where it is 0; a new
    // step starts at 0, which is 禁止移动并且屏蔽点击.
    BRASK_ENUM(forbiddenType, 禁止移动并且屏蔽点击, 禁止玩家移动, 屏蔽引导以外的界面点击, 定帧, 无);
    BRASK_ENUM(conditionType, 无, 主界面右下状态1, 主界面右下状态2, 自动播放一次遮罩动效);
    BRASK_ENUM(waitTriggerType, 无, 指定npc血量少于特定值, 等待时间, UIList额外查找参数);
    BRASK_ENUM(arrowDirect, 无, 左, 右, 上, 下);
    // A record made this way takes the header's initializers, such as step 1 and time -1.
    type.Constructor<>()
        .Field("m_GuideId", &Self::m_GuideId, kOpen)
        .Field("m_GuideStep", &Self::m_GuideStep, kOpen)
        .Field("m_GuideStepNum", &Self::m_GuideStepNum, kOpen)
        .Field("m_ImainUI", &Self::m_ImainUI, kOpen)
        .Field("m_listPos", &Self::m_listPos, kOpen)
        .Field("m_listPosType", &Self::m_listPosType, kOpen)
        .Field("m_subPath", &Self::m_subPath, kOpen)
        .Field("m_EffectName", &Self::m_EffectName, kOpen)
        .Field("m_EffectPos", &Self::m_EffectPos, kOpen)
        .Field("m_DialogueId", &Self::m_DialogueId, kOpen)
        .Field("m_TextPos", &Self::m_TextPos, kOpen)
        .Field("m_TextType", &Self::m_TextType, kOpen)
        .Field("m_GuideTime", &Self::m_GuideTime, kOpen)
        .Field("m_blackBoardType", &Self::m_blackBoardType, kOpen)
        .Field("m_blackBoardAlpha", &Self::m_blackBoardAlpha, kOpen)
        .Field("m_ForbiddenBehaviour", &Self::m_ForbiddenBehaviour, kOpen)
        .Field("m_SpecialCondition", &Self::m_SpecialCondition, kOpen)
        .Field("m_WaitTriggerType", &Self::m_WaitTriggerType, kOpen)
        .Field("m_WaitTriggerParmas", &Self::m_WaitTriggerParmas, kOpen)
        .Field("m_Operational", &Self::m_Operational, kOpen)
        .Field("m_arrowDirect", &Self::m_arrowDirect, kOpen)
        .Field("m_MaskScale", &Self::m_MaskScale, kOpen)
        .Method("GetListPosTypeValue", &Self::GetListPosTypeValue, Scripted)
        .Method("GetForbiddenBehaviourValue", &Self::GetForbiddenBehaviourValue, Scripted)
        .Method("GetSpecialConditionValue", &Self::GetSpecialConditionValue, Scripted)
        .Method("GetWaitTriggerTypeValue", &Self::GetWaitTriggerTypeValue, Scripted)
        .Method("GetOperationalValue", &Self::GetOperationalValue, Scripted)
        .Method("GetArrowDirectValue", &Self::GetArrowDirectValue, Scripted);
}
