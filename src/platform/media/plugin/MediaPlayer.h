#pragma once

#include <string>

#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Texture;
class VideoPlayer;
}  // namespace engine

namespace BraskClient {

enum class MediaPlayerEvent { ReadyToPlay = 0, Started = 1, FinishedPlaying = 2, Error = 3 };

/// The media-player plug-in's player, on the engine's video player: it opens its file when it starts and plays it
/// through once. A relative path is looked up in the downloaded content when the file may come from there, and in the
/// package otherwise or, with the package check, when it has not been downloaded.
class MediaPlayer : public engine::Behaviour {
    BRASK_CLASS(MediaPlayer, engine::Behaviour)

public:
    /// Null until the file is open.
    engine::Handle<engine::Texture> GetTexture() const;
    /// Where the file was found, or the empty text.
    std::string ResolvePath() const;

    std::string m_VideoPath;
    bool m_IsWebFile = false;
    bool m_CheckPackageFile = false;
    /// Android only. The decoder here is always the software one, so the choice holds by itself.
    bool m_PreferSoftwareDecoder = false;
    engine::Event<MediaPlayer&, MediaPlayerEvent> Events;

protected:
    void Start() override;

private:
    engine::Handle<engine::VideoPlayer> m_back;
};

}  // namespace BraskClient
