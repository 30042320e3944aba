#pragma once

namespace engine {
class Import;
}

namespace GameFramework::Battle::Core {

/// At packing, fills the empty arrays of each `EffectControl` and `Fx_Delay` of a template with the components below
/// it, inactive objects included, so that effect templates need not list them by hand.
void FillEffectArrays(engine::Import& import);

}  // namespace GameFramework::Battle::Core
