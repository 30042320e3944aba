#include "cutscene/RegisterTypes.h"

#include "cutscene/TimelineUtil.h"
#include "cutscene/clips/PlayableAssetCall.h"
#include "cutscene/clips/PlayableAssetDialog.h"
#include "cutscene/clips/PlayableAssetQTE.h"
#include "cutscene/clips/PlayableAssetSkip.h"
#include "cutscene/clips/PlayableAssetTime.h"
#include "cutscene/clips/PlayableAssetTimeScale.h"
#include "cutscene/roles/TimelineBindings.h"
#include "cutscene/roles/TimelineLoadPrefab.h"
#include "cutscene/roles/TimelineRole.h"
#include "cutscene/roles/TimelineSceneHelpers.h"

namespace brask::cutscene {

void RegisterTypes() {
    using engine::Register;
    Register<TimelineUtil>();
    Register<PlayableAssetCall, PlayableBehaviourCall, PlayableAssetDialogData, PlayableAssetDialog,
             PlayableBehaviourDialog, PlayableAssetTimeScale, PlayableBehaviourTimeScale, PlayableAssetQTE,
             PlayableBehaviourQTE, PlayableAssetSkip, PlayableBehaviourSkip, PlayableAssetTime, PlayableBehaviourTime>();
    Register<TimelineRole::Orna, TimelineRole::Role, TimelineRole, TimelineLoadPrefab, TimelineMF, TimelineBindSceneObj,
             TimelineObjBindingVo, TimelineObjBinding, TimelineShadowSetter, TimelineSyncCamera, PlayableBindingView>();
}

}  // namespace brask::cutscene
