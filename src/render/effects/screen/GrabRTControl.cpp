/*
 * Switches the pipeline's grab pass on with the component and off again with it, through a static
 * pipeline setting.
 */
#include "render/effects/screen/GrabRTControl.h"

#include "render/pipeline/CustomGraphicsSettings.h"

using namespace engine;
using namespace Halvar::SRP;

void GrabRTControl::OnEnable() {
    CustomGraphicsSettings::SetEnableGrabPass(true);
}

void GrabRTControl::OnDisable() {
    CustomGraphicsSettings::SetEnableGrabPass(false);
}

void GrabRTControl::Describe(ClassBuilder<GrabRTControl>&) {}
