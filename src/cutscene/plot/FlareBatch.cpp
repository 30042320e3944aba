/*
 * Exposes the two camera handles to the engine, to be saved with scenes and reached from scripts.
 */
#include "cutscene/plot/FlareBatch.h"

#include "engine/graphics/Camera.h"

void FlareBatch::Describe(engine::ClassBuilder<FlareBatch>& type) {
    type.Field("GameCamera", &FlareBatch::GameCamera, engine::Saved | engine::Scripted)
        .Field("FlareCamera", &FlareBatch::FlareCamera, engine::Saved | engine::Scripted);
}
