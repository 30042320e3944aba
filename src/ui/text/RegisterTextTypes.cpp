/*
 * Registers the text components, records and assets with the engine, then installs the font hooks.
 */
#include "ui/text/RegisterTextTypes.h"

#include "ui/text/BmpText.h"
#include "ui/text/ColorManager.h"
#include "ui/text/FontLangAsset.h"
#include "ui/text/FontMgr.h"
#include "ui/text/LanguageStyles.h"
#include "ui/text/UIText.h"
#include "ui/text/UpdateTextNum.h"
#include "ui/text/VellorTextLineFeed.h"

void brask::ui::RegisterTextTypes() {
    using namespace BraskEngine;
    engine::Register<BmpText, ColorManager, FontData, FontLangAsset, TextSizeEn, TextSizeTw, TextSpacingEn,
                     TextSpacingTw, UIText, UpdateTextNum, VellorTextLineFeed>();
    // This only stores two callbacks; no font set is loaded until one is asked for.
    FontMgr::ConnectAssetHooks();
}
