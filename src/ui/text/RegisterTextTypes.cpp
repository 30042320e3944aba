#include "ui/text/RegisterTextTypes.h"

#include "ui/text/ColorManager.h"
#include "ui/text/FontLangAsset.h"
#include "ui/text/FontMgr.h"
#include "ui/text/LanguageStyles.h"
#include "ui/text/UIText.h"

void brask::ui::RegisterTextTypes() {
    using namespace BraskEngine;
    engine::Register<ColorManager, FontData, FontLangAsset, TextSizeEn, TextSizeTw, TextSpacingEn, TextSpacingTw,
                     UIText>();
    FontMgr::ConnectAssetHooks();
}
