/*
 * Lets a script switch depth of field for the story camera by writing into the profiles of the
 * volumes that PostProcessManager lists.
 */
#include "render/post/drivers/PostProcessForPlotCamera.h"

#include "render/post/core/PostProcessManager.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/effects/MWDepthOfField.h"

using namespace engine;
using namespace PostProcessing;

namespace BraskEngine {

void PostProcessForPlotCamera::SetMWDepthOfField(bool enable, float focusDistance, float focusRange, float bokehRadius,
                                                 float nearBlend) {
    for (const Handle<PostProcessVolume>& volume : PostProcessManager::instance().Volumes()) {
        // The list can hold empty handles, and the volume is dereferenced below.
        if (!volume) {
            continue;
        }
        MWDepthOfField* settings = nullptr;
        const bool found = volume->profile()->TryGetSettings(settings);
        if (!found && !enable) {
            break;
        }
        // Only newly added settings get their enabled value overridden; existing ones keep theirs
        // and change through active alone.
        if (!found) {
            settings = &volume->profile()->AddSettings<MWDepthOfField>();
            // New settings start switched off, and would never render.
            settings->enabled.Override(true);
        }
        settings->active = enable;
        // Switching off clears active and ignores the other four arguments, so the settings keep
        // the focus values last written.
        if (enable) {
            settings->focusDistance.Override(focusDistance);
            settings->focusRange.Override(focusRange);
            settings->bokehRadius.Override(bokehRadius);
            settings->nearBlend.Override(nearBlend);
        }
    }
}

void PostProcessForPlotCamera::Describe(ClassBuilder<PostProcessForPlotCamera>& type) {
    type.Name("PostProcessForPlotCamera")
        .Method("SetMWDepthOfField", &PostProcessForPlotCamera::SetMWDepthOfField, Scripted);
}

}  // namespace BraskEngine
