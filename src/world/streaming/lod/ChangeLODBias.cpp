/*
 * Start saves the global bias before overwriting it, and OnDestroy writes that saved value back,
 * whatever the setting holds by then.
 */
#include "world/streaming/lod/ChangeLODBias.h"

#include "engine/graphics/QualitySettings.h"

using namespace engine;

void ChangeLODBias::Start() {
    m_cacheLodBias = QualitySettings::lodBias;
    QualitySettings::lodBias = lodBias;
    m_hasStarted = true;
}

void ChangeLODBias::OnDestroy() {
    // One that never started changed nothing.
    if (m_hasStarted) {
        QualitySettings::lodBias = m_cacheLodBias;
    }
}

void ChangeLODBias::Describe(ClassBuilder<ChangeLODBias>& type) {
    type.Field("lodBias", &ChangeLODBias::lodBias, Saved);
}
