/*
 * Registers the skill constants with the engine's type description, so that scripts can read them
 * by name. Each `Describe` passes the address of a value together with the name scripts use for
 * it. Those addresses point at the file-level constants below, which take their values from the
 * header, so a value is changed there and not here. The event class also registers the two enums
 * of the header.
 */
#include "skill/runtime/SkillConst.h"

using namespace engine;

namespace SkillsEditor {

namespace {

// `Field` takes a pointer, so each registered id needs an object that outlives the call to
// `Describe`. Constants at namespace scope live as long as the process; a local copy inside
// `Describe` would leave a dangling address.
const int kSkillOver = SkillConstEvent::SKILL_OVER;
const int kSkillReady = SkillConstEvent::SKILL_READY;
const int kSkillDestroy = SkillConstEvent::SKILL_DESTROY_EVENT;
const int kSkillPause = SkillConstEvent::SKILL_PAUSE_EVENT;
const int kSkillPauseStart = SkillConstEvent::SKILL_PAUSE_START_EVENT;
const int kSyncActionPosition = SkillConstEvent::SYNC_ACTION_POSITION_EVENT;
const int kAnimatorMove = SkillConstEvent::ANIMATOR_MOVE_EVENT;
const int kLerpMove = SkillConstEvent::LERP_MOVE_EVENT;
const int kAttack = SkillConstEvent::ATTACK_EVENT;
const int kTrajectoryDirection = SkillConstEvent::TRAJECTORY_DIRECTION_EVENT;
const int kTrajectoryOver = SkillConstEvent::TRAJECTORY_OVER_EVENT;
const int kThrownArrive = SkillConstEvent::THROWN_ARRIVE;
const int kFreedomPlayer = SkillConstEvent::FREEDOM_PLAYER_EVENT;
const int kAttackStart = SkillConstEvent::ATTRIBUTE_ATTACK_START_EVENT;
const int kAttackEnd = SkillConstEvent::ATTRIBUTE_ATTACK_END_EVENT;
const int kTimeGroupNot = SkillConstEvent::TIME_GROUP_NOT;
const int kVirtualCameraStart = SkillConstEvent::VIRTUAL_CAMERA_START_EVENT;
const int kVirtualCameraEnd = SkillConstEvent::VIRTUAL_CAMERA_END_EVENT;
const int kSetCameraDistance = SkillConstEvent::SET_CAMERA_DISTANCE;
const int kUserEvent = SkillConstEvent::USER_EVENT;

// The header holds these commands as `const char*`; here they become `std::string` objects, so the
// registered fields have a string type. They are built during static initialization, so code that
// reads through the registered addresses must run after it.
const std::string kPause = TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE;
const std::string kPauseStart = TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START;
const std::string kLayerChange = TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE;
const std::string kTagChange = TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE;
const std::string kSpeedChange = TimeGroupMessagesCounstCmd::MESSAGE_CMD_PLAY_SPEED_CHANGE;

}  // namespace

// An id becomes visible to scripts through its own line here; adding it to the header alone does
// not register it. The quoted name is the script's spelling and matches the header's constant,
// while the `k` name stays private to this file.
void SkillConstEvent::Describe(ClassBuilder<SkillConstEvent>& type) {
    type.Field("SKILL_OVER", &kSkillOver, Scripted)
        .Field("SKILL_READY", &kSkillReady, Scripted)
        .Field("SKILL_DESTROY_EVENT", &kSkillDestroy, Scripted)
        .Field("SKILL_PAUSE_EVENT", &kSkillPause, Scripted)
        .Field("SKILL_PAUSE_START_EVENT", &kSkillPauseStart, Scripted)
        .Field("SYNC_ACTION_POSITION_EVENT", &kSyncActionPosition, Scripted)
        .Field("ANIMATOR_MOVE_EVENT", &kAnimatorMove, Scripted)
        .Field("LERP_MOVE_EVENT", &kLerpMove, Scripted)
        .Field("ATTACK_EVENT", &kAttack, Scripted)
        .Field("TRAJECTORY_DIRECTION_EVENT", &kTrajectoryDirection, Scripted)
        .Field("TRAJECTORY_OVER_EVENT", &kTrajectoryOver, Scripted)
        .Field("THROWN_ARRIVE", &kThrownArrive, Scripted)
        .Field("FREEDOM_PLAYER_EVENT", &kFreedomPlayer, Scripted)
        .Field("ATTRIBUTE_ATTACK_START_EVENT", &kAttackStart, Scripted)
        .Field("ATTRIBUTE_ATTACK_END_EVENT", &kAttackEnd, Scripted)
        .Field("TIME_GROUP_NOT", &kTimeGroupNot, Scripted)
        .Field("VIRTUAL_CAMERA_START_EVENT", &kVirtualCameraStart, Scripted)
        .Field("VIRTUAL_CAMERA_END_EVENT", &kVirtualCameraEnd, Scripted)
        .Field("SET_CAMERA_DISTANCE", &kSetCameraDistance, Scripted)
        .Field("USER_EVENT", &kUserEvent, Scripted);
    // The position in this list is not the value: `BULLET_ORIGIN` is the twelfth name but has the
    // value 13, because the enum skips 10 and 12.
    BRASK_ENUM(ServerDataKey, EFFECTS_MAGNIFY_SCALE, TIME_DATA_CLIENT_CONTROL, MOVE_OVER_DATA, ANIMOTOR_OVER_DATA,
               TARGET_CLIENT_POINT, TARGET_CLIENT_ROTATION, TRAJECTORY_END_POINT, TRAJECTORY_IS_AUTO_TARGET_POS,
               TRAJECTORY_START_POINT_NAME, TRAJECTORY_END_POINT_NAME, FRAME_PAUSE_WORK, BULLET_ORIGIN,
               BULLET_DIRECTION, MOVE_DIRECTION, THROWN_DESTINATION, LOD, FROM_MAIN_CHARACTER, IS_MOVING,
               BASE_LAYER_FADE_VALUE, PLAY_UPPER_ANI);
    BRASK_ENUM(SkillSystemUserType, All, LocalPlayer);
}

// Works as above, with string fields. The text behind each field is what `OnTimeGroupMessage`
// receives as its command.
void TimeGroupMessagesCounstCmd::Describe(ClassBuilder<TimeGroupMessagesCounstCmd>& type) {
    type.Field("MESSAGE_CMD_PAUSE", &kPause, Scripted)
        .Field("MESSAGE_CMD_PAUSE_START", &kPauseStart, Scripted)
        .Field("MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE", &kLayerChange, Scripted)
        .Field("MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE", &kTagChange, Scripted)
        .Field("MESSAGE_CMD_PLAY_SPEED_CHANGE", &kSpeedChange, Scripted);
}

}  // namespace SkillsEditor
