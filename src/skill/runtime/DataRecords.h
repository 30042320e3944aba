#pragma once

#include <string>

#include "skill/runtime/SkillData.h"

namespace SkillsEditor::Plugin {

/// A game-data record of a skill, configured by its fields; the stream stores only its class name.
class TRSkillData : public Framework::DataBase {
    BRASK_CLASS(TRSkillData, Framework::DataBase)

public:
    TRSkillData();

    int Id = 0;
    int level = 0;
    std::string name;
    std::string description;
    std::string needConsumables;
    std::string needItem;
    std::string needStatus;
    std::string ignoreDisabled;
    int cd = 0;
    int gcdGroupID = 0;
    int gcdGroupLength = 0;
    std::string gcdFactor;
    int needTarget = 0;
    std::string needStatusTarget;
    int needDefault = 0;
    int needDistanceMin = 0;
    int needDistanceMax = 0;
    int range = 0;
    int referencePoint = 0;
    int maxQuantity = 0;
    int targetFilter = 0;
    std::string targetState;
    int preparationTimes = 0;
    int castTime = 0;
    std::string releaseTime;
    std::string releaseInterval;
    std::string runDisabled;
    int bulletType = 0;
    std::string physicalMovement;
    int power = 0;
    std::string enmity;
    int effectType1 = 0;
    std::string effect1Parameter;
    int effectType2 = 0;
    std::string effect2Parameter;
    int effectType3 = 0;
    std::string effect3Parameter;
    int effectType4 = 0;
    std::string effect4Parameter;
    int effectType5 = 0;
    std::string effect5Parameter;
    int effectType6 = 0;
    std::string effect6Parameter;
    int effectType7 = 0;
    std::string effect7Parameter;
    int effectType8 = 0;
    std::string effect8Parameter;
    int selfEffect1 = 0;
    std::string selfEffect1Parameter;
    int selfEffect2 = 0;
    std::string selfEffect2Parameter;
};

/// A game-data record of a skill, configured by its fields; the stream stores only its class name.
class GameSkillData : public Framework::DataBase {
    BRASK_CLASS(GameSkillData, Framework::DataBase)

public:
    GameSkillData();

    int SkillID = 0;
    std::string Name;
    int CastAni = 0;
    int hit = 0;
    float CD = 0;
    float DamageRadio = 0;
    float DamageValue = 0;
    int DamagePercent = 0;
    float DelayTime = 0;
    int TargetType = 0;
    int TargetNum = 0;
    int isRandom = 0;
    int AreaCenter = 0;
    std::string AreaSize;
};

/// A game-data record of a skill, configured by its fields; the stream stores only its class name.
class GameTimeActionData : public GameSkillData {
    BRASK_CLASS(GameTimeActionData, GameSkillData)

public:
    GameTimeActionData();

    int attr_4 = 0;
    float attr_5 = 0;
    std::string attr_6;
};

/// A game-data record of a skill, configured by its fields; the stream stores only its class name.
class GameTimeData : public Framework::DataBase {
    BRASK_CLASS(GameTimeData, Framework::DataBase)

public:
    GameTimeData();
};

/// A game-data record of a skill, configured by its fields; the stream stores only its class name.
class GameTimeEffectsData : public Framework::DataBase {
    BRASK_CLASS(GameTimeEffectsData, Framework::DataBase)

public:
    GameTimeEffectsData();

    int attr_1 = 0;
    float attr_2 = 0;
    std::string attr_3;
};

/// A game-data record of a skill, configured by its fields; the stream stores only its class name.
class GameTimeEventData : public Framework::DataBase {
    BRASK_CLASS(GameTimeEventData, Framework::DataBase)

public:
    GameTimeEventData();

    int attr_1 = 0;
    float attr_2 = 0;
    std::string attr_3;
};

}  // namespace SkillsEditor::Plugin
