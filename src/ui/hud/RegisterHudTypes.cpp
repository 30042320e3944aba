/*
 * Registers the HUD's records, styles, accessors and helper classes with the engine in a single
 * call.
 */
#include "ui/hud/RegisterHudTypes.h"

#include "ui/hud/GpuHudAsset.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/hud/GpuHudManagerPool.h"
#include "ui/hud/GpuHudSettings.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"
#include "ui/hud/GpuHudStyles.h"
#include "ui/hud/GpuHudUtils.h"
#include "ui/hud/test_for_ImgHeathBar.h"
#include "ui/hud/textTrace.h"

void brask::ui::RegisterHudTypes() {
    using namespace GpuHud;
    // Each instantiation of a template is a class of its own, so `GpuHudStyleDataAccessor` is
    // listed once for each record type, and a new record type needs both its own entry and one for
    // its accessor. `GpuHudStyleBase` is not listed; its members are described as part of the
    // concrete styles.
    engine::Register<ImageStyleShaderData, TextStyleShaderData, HealthBarStyleShaderData, CustomStyleShaderData,
                     GpuHudState, GpuHudImageStyleAsset, GpuHudTextStyleAsset, GpuHudHealthBarStyleAsset, GpuHudAsset,
                     GpuHudUtils, GpuHudSettings, GpuHudManagerPool, IGpuHudStyleDataAccessor,
                     GpuHudStyleDataAccessor<ImageStyleShaderData>, GpuHudStyleDataAccessor<TextStyleShaderData>,
                     GpuHudStyleDataAccessor<HealthBarStyleShaderData>, GpuHudStyleDataAccessor<CustomStyleShaderData>,
                     GpuHudImageStyleAccessor, GpuHudTextStyleAccessor, GpuHudHealthBarAccessor, GpuHudDataAccessor,
                     textTrace, HealthBarImgStyleShaderData, test_for_ImgHeathBar>();
}
