/*
 * Registers the component types of the screen folder with the engine, `TempData` among them.
 */
#include "ui/screen/RegisterScreenTypes.h"

#include "ui/screen/AdapterMgr.h"
#include "ui/screen/AdapterUIBg.h"
#include "ui/screen/CachePivot.h"
#include "ui/screen/UIAdapter.h"

void brask::ui::RegisterScreenTypes() {
    engine::Register<AdapterMgr, AdapterUIBg, CachePivot, TempData, ResolutionAdapter::UIAdapter>();
}
