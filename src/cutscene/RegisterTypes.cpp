/*
 * Gathers the cutscene types into one function that passes them to the engine's Register in
 * groups, so a type is registered here only if it is named in one of the lists. The types are
 * template arguments and must be declared by the headers included above.
 */
#include "cutscene/RegisterTypes.h"

#include "cutscene/LightLookAtTalkingPeople.h"
#include "cutscene/TimelineTimeScale.h"
#include "cutscene/TimelineUtil.h"
#include "cutscene/clips/PlayableAssetAction.h"
#include "cutscene/clips/PlayableAssetCall.h"
#include "cutscene/clips/PlayableAssetCameraShake.h"
#include "cutscene/clips/PlayableAssetDialog.h"
#include "cutscene/clips/PlayableAssetExpression.h"
#include "cutscene/clips/PlayableAssetMove.h"
#include "cutscene/clips/PlayableAssetMultipleText.h"
#include "cutscene/clips/PlayableAssetPanel.h"
#include "cutscene/clips/PlayableAssetQTE.h"
#include "cutscene/clips/PlayableAssetShadowQuality.h"
#include "cutscene/clips/PlayableAssetSkip.h"
#include "cutscene/clips/PlayableAssetText.h"
#include "cutscene/clips/PlayableAssetTime.h"
#include "cutscene/clips/PlayableAssetTimeScale.h"
#include "cutscene/clips/PlayableAssetTween.h"
#include "cutscene/clips/PlayableAssetUIShow.h"
#include "cutscene/clips/TypewriterEffect.h"
#include "cutscene/lipsync/BonesOnlyBlendSystem.h"
#include "cutscene/lipsync/LipSync.h"
#include "cutscene/plot/FlareBatch.h"
#include "cutscene/plot/PlotCamera.h"
#include "cutscene/plot/PlotPlayLogManager.h"
#include "cutscene/plot/PlotScreenLine.h"
#include "cutscene/roles/TimelineBindings.h"
#include "cutscene/roles/TimelineLoadPrefab.h"
#include "cutscene/roles/TimelineRole.h"
#include "cutscene/roles/TimelineSceneHelpers.h"

namespace brask::cutscene {

void RegisterTypes() {
    using engine::Register;
    Register<TimelineUtil, TimelineTimeScale, PlotEditor::PlotPlayLogManager, PlotEditor::PlotCameraEvent,
             PlotEditor::PlotCamera, FlareBatch>();
    // The last two types come from one header, but each has a Describe of its own and needs its
    // own entry.
    Register<PlotEditor::PlotScreenLine, LightLookAtTalkingPeople, StringAnimation>();
    // Clips are listed as an asset and its behaviour, so a new clip of this form needs two
    // entries. PlayableAssetDialogData is an extra entry beside the dialog pair.
    Register<PlayableAssetCall, PlayableBehaviourCall, PlayableAssetDialogData, PlayableAssetDialog,
             PlayableBehaviourDialog, PlayableAssetTimeScale, PlayableBehaviourTimeScale, PlayableAssetQTE,
             PlayableBehaviourQTE, PlayableAssetSkip, PlayableBehaviourSkip, PlayableAssetTime,
             PlayableBehaviourTime>();
    // TextInfo, TypewriterEffect and MultipleTextFadeIn stand alone here, without an asset and
    // behaviour pair.
    Register<PlayableAssetPanel, PlayableBehaviourPanel, PlayableAssetUIShow, PlayableBehaviourUIShow,
             PlayableAssetText, PlayableBehaviourText, TextInfo, PlayableAssetMultipleText,
             PlayableBehaviourMultipleText, PlayableAssetTween, PlayableBehaviourTween, TypewriterEffect,
             MultipleTextFadeIn>();
    // The audio and video types have no include of their own name; their declarations arrive
    // through another header above, which must stay included even if it seems unrelated.
    Register<PlayableAssetAction, PlayableBehaviourAction, PlayableAssetAudio, PlayableBehaviourAudio,
             PlayableAssetVideo, PlayableBehaviourVideo, PlayableAssetCameraShake, PlayableBehaviourCameraShake,
             PlayableAssetExpression, PlayableBehaviourExpression, PlayableAssetExpressionRole,
             PlayableBehaviourExpressionRole, PlayableAssetMove, PlayableBehaviourMove>();
    // The chunk and scene node checker pairs likewise depend on a header named after something
    // else.
    Register<PlayableAssetShadowQuality, PlayableBehaviourShadowQuality, PlayableAssetRequireChunk,
             PlayableBehaviourRequireChunk, PlayableAssetTimelineSceneNodeChecker,
             PlayableBehaviourTimelineSceneNodeChecker>();
    Register<PhonemeMarker, LipSyncData, BlendSystem, LipSync, BonesOnlyBlendSystem>();
    // Orna and Role are nested in TimelineRole, so they are written with its name and need its
    // full definition; naming the outer class does not list them.
    Register<TimelineRole::Orna, TimelineRole::Role, TimelineRole, TimelineLoadPrefab, TimelineMF, TimelineBindSceneObj,
             TimelineObjBindingVo, TimelineObjBinding, TimelineShadowSetter, TimelineSyncCamera, PlayableBindingView>();
}

}  // namespace brask::cutscene
