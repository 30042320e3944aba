/*
 * Hands the widget types of this folder to the engine's registry in a single call.
 */
#include "ui/widgets/RegisterWidgetTypes.h"

#include "ui/widgets/MatchRecord.h"
#include "ui/widgets/RoleMainFunction.h"
#include "ui/widgets/ScrollArrow.h"
#include "ui/widgets/ScrollNumber.h"
#include "ui/widgets/ScrollNumberMgr.h"
#include "ui/widgets/ScrollText.h"
#include "ui/widgets/SmallBehaviours.h"
#include "ui/widgets/TemplateData.h"
#include "ui/widgets/UILoadPrefab.h"

void brask::ui::RegisterWidgetTypes() {
    // Nothing here finds types by itself: a new widget has to be included above and named in this
    // list, which is kept in alphabetical order.
    engine::Register<Assets::Scripts::Util::ChildrenController, ComponentsController, DestroyDelay, LoadPrefab,
                     MatchRecord, MultipleArrow, ReActiveByTime, RoleMainFunction, ScrollArrow, ScrollNumber,
                     ScrollNumberMgr, ScrollText, UILoadPrefab, UILoadPrefab::SinglePrefabInfo, UIParameter, UITemplate,
                     UITemplateID>();
}
