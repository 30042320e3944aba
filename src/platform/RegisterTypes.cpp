/*
 * Registers the platform layer's types with the engine in one call: the report events first, then
 * the publishing facade, the utilities, the channel managers and the media classes. A class named
 * in a Register list needs its header included above.
 */
#include "platform/RegisterTypes.h"

#include "platform/EngineDeviceManager.h"
#include "platform/Global.h"
#include "platform/NexoraManager.h"
#include "platform/NexoraUtil.h"
#include "platform/channel/VQSDKManager.h"
#include "platform/channel/ZNSDKManager.h"
#include "platform/facade/XServerData.h"
#include "platform/media/AVVideoPlayerTool.h"
#include "platform/media/CreateQR.h"
#include "platform/media/ScreenShot.h"
#include "platform/media/ScreenShotLongPicture.h"
#include "platform/media/SequenceVideoPlayer.h"
#include "platform/media/VideoPlayerTool.h"
#include "platform/media/plugin/MediaDisplay.h"
#include "platform/media/plugin/MediaPlayer.h"
#include "platform/publishing/NexoraNames.h"
#include "platform/publishing/Nexora_BindCallBack.h"

void brask::platform::RegisterTypes() {
    using namespace NexoraV4;
    using engine::Register;

    ReportEvents::Register();
    Register<NexoraManager, XServerData, XServerDataList, Nexora_BindCallBack, NexoraIOS_BindCallBack>();
    Register<NexoraConstants, NexoraAdVert, NexoraConfig, NexoraForKQ, NexoraStats, NexoraTools, NexoraPlatform>();
    Register<NexoraUtil::MD5, NexoraUtil::StringUtil, NexoraUtil::IPManager>();
    Register<VQSDKManager, ZNSDKManager, BraskEngine::EngineDeviceManager, BraskEngine::Global>();
    using namespace BraskClient;
    // The using-directive just above takes effect only from that point, so unqualified names in
    // this list can also come from BraskClient, while the lists before it are looked up without
    // it.
    Register<ScreenShot, ScreenShotLongPicture, VideoPlayerTool, SequenceVideoPlayer, MediaPlayer, MediaDisplay,
             AVVideoPlayerTool, CreateQR>();
}
