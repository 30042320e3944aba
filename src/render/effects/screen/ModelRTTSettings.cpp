/*
 * Overrides a global setting, so the old shadow distance has to be stored before the new one is
 * written over it.
 */
#include "render/effects/screen/ModelRTTSettings.h"

#include "engine/graphics/QualitySettings.h"

using namespace engine;

void ModelRTTSettings::OnEnable() {
    _shadowDistance = QualitySettings::shadowDistance;
    QualitySettings::shadowDistance = kShadowDistance;
}

void ModelRTTSettings::OnDisable() {
    QualitySettings::shadowDistance = _shadowDistance;
}

void ModelRTTSettings::Describe(ClassBuilder<ModelRTTSettings>&) {}
