/*
 * Wraps a `VideoPlayer` component on the same game object, picks the path it opens, and turns its
 * four callbacks into the single `Events` stream. `Start` creates that link, so before it there is
 * no texture and no event. `MediaDisplay` polls `GetTexture` rather than listening for events.
 */
#include "platform/media/plugin/MediaPlayer.h"

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/graphics/Texture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"

namespace BraskClient {

using namespace engine;

// `m_back` is null until `Start` has run, so callers must accept a null texture.
Handle<Texture> MediaPlayer::GetTexture() const {
    return m_back ? m_back->GetTexture() : Handle<Texture>();
}

std::string MediaPlayer::ResolvePath() const {
    // An absolute path is taken as it is, and an empty one stays empty rather than becoming the
    // bare package folder.
    if (m_VideoPath.empty() || m_VideoPath.starts_with('/')) {
        return m_VideoPath;
    }
    const std::string package = Files::Join(Application::StreamingAssetsPath(), m_VideoPath);
    if (!m_IsWebFile) {
        // Returned without looking whether the file exists; a failure to open it shows up only as
        // an `Error` event.
        return package;
    }
    const std::string downloaded = Files::Join(Define::DownLoadStreamAssetsPath(), m_VideoPath);
    // With `m_CheckPackageFile` off, the download path is the answer even when nothing is there
    // yet. With it on, a missing download falls through to the package, and the result is empty if
    // neither place has the file.
    if (Files::Exists(downloaded) || !m_CheckPackageFile) {
        return downloaded;
    }
    return Files::Exists(package) ? package : std::string();
}

void MediaPlayer::Start() {
    // Reuses a `VideoPlayer` already on the object, together with whatever settings this method
    // does not overwrite.
    m_back = GetGameObject()->GetOrAddComponent<VideoPlayer>();
    m_back->SetAudioOutputMode(VideoAudioOutputMode::None);
    // The handlers are attached before the address is set and playback begins, so that no early
    // event is missed.
    m_back->prepareCompleted += Bind(this, [this](VideoPlayer&) { Events(*this, MediaPlayerEvent::ReadyToPlay); });
    m_back->started += Bind(this, [this](VideoPlayer&) { Events(*this, MediaPlayerEvent::Started); });
    m_back->loopPointReached += Bind(this, [this](VideoPlayer&) { Events(*this, MediaPlayerEvent::FinishedPlaying); });
    // The error text is dropped here: listeners learn that playback failed, not why.
    m_back->errorReceived +=
        Bind(this, [this](VideoPlayer&, const std::string&) { Events(*this, MediaPlayerEvent::Error); });
    // The path is resolved once, at this point. Changing `m_VideoPath` or the two lookup flags
    // afterwards does not move a running player to another file.
    m_back->SetUrl(ResolvePath());
    m_back->Play();
}

// `Events` is scripted but not saved, unlike the settings, and `m_back` is left out because
// `Start` finds it anew.
void MediaPlayer::Describe(ClassBuilder<MediaPlayer>& type) {
    BRASK_ENUM(MediaPlayerEvent, ReadyToPlay, Started, FinishedPlaying, Error);
    using Self = MediaPlayer;
    type.Field("m_VideoPath", &Self::m_VideoPath, Saved | Scripted)
        .Field("m_IsWebFile", &Self::m_IsWebFile, Saved | Scripted)
        .Field("m_CheckPackageFile", &Self::m_CheckPackageFile, Saved | Scripted)
        .Field("m_PreferSoftwareDecoder", &Self::m_PreferSoftwareDecoder, Saved | Scripted)
        .Field("Events", &Self::Events, Scripted);
}

}  // namespace BraskClient
