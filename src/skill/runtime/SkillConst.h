#pragma once

#include "engine/object/ClassBuilder.h"

namespace SkillsEditor {

/// Values that the game hands to one play; plug-ins read them by key. 10 and 12 are not assigned.
enum class ServerDataKey {
    EFFECTS_MAGNIFY_SCALE = 0,
    TIME_DATA_CLIENT_CONTROL = 1,
    MOVE_OVER_DATA = 2,
    ANIMOTOR_OVER_DATA = 3,
    TARGET_CLIENT_POINT = 4,
    TARGET_CLIENT_ROTATION = 5,
    TRAJECTORY_END_POINT = 6,
    TRAJECTORY_IS_AUTO_TARGET_POS = 7,
    TRAJECTORY_START_POINT_NAME = 8,
    TRAJECTORY_END_POINT_NAME = 9,
    FRAME_PAUSE_WORK = 11,
    BULLET_ORIGIN = 13,
    BULLET_DIRECTION = 14,
    MOVE_DIRECTION = 15,
    THROWN_DESTINATION = 16,
    LOD = 17,
    FROM_MAIN_CHARACTER = 18,
    IS_MOVING = 19,
    BASE_LAYER_FADE_VALUE = 20,
    PLAY_UPPER_ANI = 21,
};

/// The kind of unit that plays a skill; a client-controlled track runs only for its own kind.
enum class SkillSystemUserType { All = 0, LocalPlayer = 1 };

/// The ids of the events that travel from the plug-ins to the host and Lua.
class SkillConstEvent {
    BRASK_CLASS(SkillConstEvent)

public:
    static constexpr int SKILL_OVER = 100;
    static constexpr int SKILL_READY = 101;
    static constexpr int SKILL_DESTROY_EVENT = 102;
    static constexpr int SKILL_PAUSE_EVENT = 103;
    static constexpr int SKILL_PAUSE_START_EVENT = 104;
    static constexpr int SYNC_ACTION_POSITION_EVENT = 200;
    static constexpr int ANIMATOR_MOVE_EVENT = 201;
    static constexpr int LERP_MOVE_EVENT = 202;
    static constexpr int ATTACK_EVENT = 300;
    static constexpr int TRAJECTORY_DIRECTION_EVENT = 400;
    static constexpr int TRAJECTORY_OVER_EVENT = 401;
    static constexpr int FREEDOM_PLAYER_EVENT = 500;
    static constexpr int ATTRIBUTE_ATTACK_START_EVENT = 600;
    static constexpr int ATTRIBUTE_ATTACK_END_EVENT = 601;
    static constexpr int ATTRIBUTE_ATTACK_STORAGE_START_EVENT = 602;
    static constexpr int ATTRIBUTE_ATTACK_STORAGE_END_EVENT = 603;
    static constexpr int ATTRIBUTE_ATTACK_FRONT_START_EVENT = 604;
    static constexpr int ATTRIBUTE_ATTACK_FRONT_END_EVENT = 605;
    static constexpr int ATTRIBUTE_ATTACK_SING_START_EVENT = 606;
    static constexpr int ATTRIBUTE_ATTACK_SING_END_EVENT = 607;
    static constexpr int ATTRIBUTE_ATTACK_END_START_EVENT = 608;
    static constexpr int ATTRIBUTE_ATTACK_END_END_EVENT = 609;
    static constexpr int VIRTUAL_CAMERA_START_EVENT = 700;
    static constexpr int VIRTUAL_CAMERA_END_EVENT = 701;
    static constexpr int BULLET_HIT_UNIT = 800;
    static constexpr int BULLET_HIT_OTHER = 801;
    static constexpr int BULLET_HIT_NULL = 802;
    static constexpr int THROWN_ARRIVE = 803;
    static constexpr int TIME_GROUP_NOT = 900;
    static constexpr int SET_CAMERA_DISTANCE = 1000;
    static constexpr int USER_EVENT = 9999;
};

/// The commands of the group message that every plug-in of an action group receives.
class TimeGroupMessagesCounstCmd {
    BRASK_CLASS(TimeGroupMessagesCounstCmd)

public:
    static constexpr const char* MESSAGE_CMD_PAUSE = "messageCmdPause";
    static constexpr const char* MESSAGE_CMD_PAUSE_START = "messageCmdPauseStart";
    static constexpr const char* MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE = "messageCmdGameObjectLayerChange";
    static constexpr const char* MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE = "messageCmdGameObjectTagChange";
    static constexpr const char* MESSAGE_CMD_PLAY_SPEED_CHANGE = "messageCmdPlaySpeedChange";
};

}  // namespace SkillsEditor
