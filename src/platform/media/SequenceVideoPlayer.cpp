/*
 * Links video clips into a chain and cross-fades them on two alternating images. `Append` builds
 * the list, `Begin` prepares its head, and the head's prepare event starts it. From then on the
 * players' events end one clip and start the next, while `Update` drives the fades and, once a
 * clip is fully visible, the preparing of its successor. `currentClip` stays at the head until
 * `Clear`, so each frame is passed down through the finished clips. The last fade-out raises
 * `onLastFadeOut`, whose handler clears the chain before it calls the caller's callback.
 */
#include "platform/media/SequenceVideoPlayer.h"

#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <map>

namespace BraskClient {

using namespace engine;

namespace {

// Replaces a fade time of 0, which the fade steps would otherwise divide by.
constexpr float kDefaultFadeTime = 0.5f;

// An installed hook has the final word: a null from it is returned as it is, without trying
// `Shader::Find`.
Handle<Shader> FindShader(const std::string& name) {
    if (MediaHooks::FindShader) {
        return MediaHooks::FindShader(name);
    }
    return Shader::Find(name);
}

}  // namespace

// Keys are bare file names, matched exactly after `Play` has cut the folders off the url.
const std::map<std::string, std::string, std::less<>> SequenceVideoPlayer::PlayClip::_audioEventList = {
    {"createRoleSword.mp4", "Role_Create_Sword"},
    {"createRoleSwordMale.mp4", "Role_Create_Sword_Whoosh"},
    {"createRoleSwordFemale.mp4", "Role_Create_Sword_Whoosh"},
    {"createRoleSwordMaleLoop.mp4", ""},
    {"createRoleSwordFemaleLoop.mp4", ""},
    {"createRoleGun.mp4", "Role_Create_Gun"},
    {"createRoleGunMale.mp4", "Role_Create_Gun_Whoosh_01"},
    {"createRoleGunFemale.mp4", "Role_Create_Gun_Whoosh_01"},
    {"createRoleGunMaleLoop.mp4", ""},
    {"createRoleGunFemaleLoop.mp4", ""},
    {"createRoleUmbrella.mp4", "Role_Create_Umbrella"},
    {"createRoleUmbrellaMale.mp4", "Role_Create_Umbrella_Whoosh"},
    {"createRoleUmbrellaFemale.mp4", "Role_Create_Umbrella_Whoosh"},
    {"createRoleUmbrellaMaleLoop.mp4", ""},
    {"createRoleUmbrellaFemaleLoop.mp4", ""},
};

SequenceVideoPlayer::PlayClip::PlayClip(std::string url, bool loop, float fadeTm, float speed,
                                        Handle<RawImage> rawImage, int renderIdx, int jumpFrame)
    : url(std::move(url)),
      loop(loop),
      rawImage(rawImage),
      renderIdx(renderIdx),
      fadetm(fadeTm == 0 ? kDefaultFadeTime : fadeTm),
      playspeed(speed),
      jumpFrame(jumpFrame) {
    render = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
}

// `perpareing` is never reset, so a clip is prepared once however often this is called.
// `FadeInStep` and `Stop` both rely on that.
void SequenceVideoPlayer::PlayClip::Perpare() {
    Debugger::Log(Concat("Perpare()-perpareing:", perpareing, ",perpared:", perpared));
    if (perpareing || perpared || !render) {
        return;
    }
    perpareing = true;
    rawImage->SetTexture(render->GetTexture());
    render->SetUrl(url);
    render->Play();
    render->Stop();
    Debugger::Log("Perpare-render.Play()");
    // `shared_from_this` works only once a `shared_ptr` owns the clip, as `Append` arranges, so
    // the constructor could not subscribe.
    render->prepareCompleted += Bind(shared_from_this(), &PlayClip::OnPrepareCompleted);
    render->Prepare();
}

void SequenceVideoPlayer::PlayClip::OnPrepareCompleted(VideoPlayer& player) {
    Debugger::Log(Concat("RenderOnprepareCompleted--perpared:", perpared, ",isFirst:", isFirst, ",playing:", playing,
                         ",waitPlay:", waitPlay));
    if (player.GetUrl() != url) {
        return;
    }
    perpared = true;
    render->prepareCompleted -= Bind(shared_from_this(), &PlayClip::OnPrepareCompleted);
    // The head of the chain starts by itself. A later clip starts here if its `Play` came too
    // early and left `waitPlay` set.
    if (isFirst || playing || waitPlay) {
        Play();
    }
}

void SequenceVideoPlayer::PlayClip::Play() {
    Debugger::Log(Concat("Clip Play()--perpared:", perpared, ",playing:", playing));
    if (!perpared || playing) {
        waitPlay = true;
        return;
    }
    waitPlay = false;
    rawImage->SetEnabled(true);
    SetAlpha(0);
    render->loopPointReached += Bind(shared_from_this(), &PlayClip::OnEnd);
    render->SetLooping(loop);
    render->SetPlaybackSpeed(playspeed);
    render->Play();
    Debugger::Log("Play-render.Play()");

    // "video/createRoleGun.mp4" gives "createRoleGun.mp4" and so the sound "Role_Create_Gun".
    // Without a slash, `npos + 1` wraps to 0 and the whole url is the name.
    const std::string fileName = url.substr(url.find_last_of('/') + 1);
    Debugger::Log("File name obtain: " + fileName);
    const auto entry = PlayClip::_audioEventList.find(fileName);
    if (entry == PlayClip::_audioEventList.end() || entry->second.empty()) {
        Debugger::LogWarning("This audio file does not exist: " + fileName);
    } else {
        if (MediaHooks::PlaySound) {
            MediaHooks::PlaySound(entry->second);
        }
    }
    // Puts this clip above the previous one, which stays up underneath until this one has faded
    // in.
    rawImage->GetTransform()->SetAsLastSibling();
    rawImage->SetTexture(render->GetTexture());
    playing = true;
    playFrame = Time::FrameCount();
}

void SequenceVideoPlayer::PlayClip::OnEnd(VideoPlayer& player) {
    // A looping clip reaches its loop point again and again but never finishes, so a clip appended
    // after it is not started.
    if (player.GetUrl() != url || loop) {
        return;
    }
    finished = true;
    Stop();
}

void SequenceVideoPlayer::PlayClip::Stop() {
    Debugger::Log("Clip Stop()");
    playing = false;
    if (render) {
        // Paused and not destroyed, because the image still has to fade out after this.
        render->Pause();
        render->prepareCompleted -= Bind(shared_from_this(), &PlayClip::OnPrepareCompleted);
        render->loopPointReached -= Bind(shared_from_this(), &PlayClip::OnEnd);
    }
    if (nextClip) {
        // A clip that ends before it has faded in has not prepared the next one yet.
        nextClip->Perpare();
        nextClip->Play();
    }
}

// Fades run in a fixed order: a finished clip waits at its current alpha until the next one has
// faded in over it, and only then fades out itself, so the background does not show through
// between them. Once faded out, a clip only passes the frame on.
void SequenceVideoPlayer::PlayClip::UpdateClip() {
    if (finished) {
        if (const std::shared_ptr<PlayClip> next = nextClip) {
            next->UpdateClip();
        }
        if (fadeOut) {
            return;
        }
    }
    if (playing && !fadeIn) {
        FadeInStep();
    }
    if (finished && !fadeOut && (!nextClip || nextClip->fadeIn)) {
        FadeOutStep();
    }
}

float SequenceVideoPlayer::PlayClip::Alpha() const {
    return m_alpha;
}

void SequenceVideoPlayer::PlayClip::SetAlpha(float alpha) {
    // Kept here as well: the image may store its colour less precisely than the steps add up.
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
    rawImage->SetColor(Color(1, 1, 1, m_alpha));
}

void SequenceVideoPlayer::PlayClip::FadeInStep() {
    // Holds the image transparent for the first frames of playback. With `jumpFrame` 5 and a start
    // in frame 100, frames 100 to 105 are skipped and frame 106 makes the first step.
    if (Time::FrameCount() - playFrame <= jumpFrame || !rawImage) {
        return;
    }
    if (Alpha() < 1) {
        // With a fade time of 0.1 s and a frame of 0.02 s, each step adds 0.2.
        SetAlpha(Alpha() + Time::DeltaTime() / fadetm);
    }
    if (Alpha() >= 1) {
        fadeIn = true;
        if (nextClip) {
            // Preparing now gives the next clip the rest of this one's running time to get ready.
            nextClip->Perpare();
        }
    }
}

void SequenceVideoPlayer::PlayClip::FadeOutStep() {
    if (!rawImage) {
        return;
    }
    if (Alpha() > 0) {
        SetAlpha(Alpha() - Time::DeltaTime() / fadetm);
    }
    if (Alpha() <= 0) {
        fadeOut = true;
        rawImage->SetEnabled(false);
        // A clip with a successor ends silently; only the end of the chain is reported.
        if (!nextClip) {
            onLastFadeOut();
        }
    }
}

void SequenceVideoPlayer::PlayClip::Dispose() {
    if (!std::exchange(isDispose, true) && render) {
        Destroy(render->GetGameObject());
    }
}

// The image first fills its parent, then `SetVideoSize` replaces that with centred anchors and a
// fixed size. It stays disabled until a clip's `Play` enables it.
Handle<RawImage> SequenceVideoPlayer::MakeRender(const std::string& name) {
    const Handle<RawImage> image = GameObject::Create(name)->AddComponent<RawImage>();
    RectTransform& rect = *image->GetRectTransform();
    rect.SetParent(GetTransform(), false);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    image->SetEnabled(false);
    SetVideoSize(image);
    return image;
}

// Has to run before `Append`, which copies these handles into the clips.
void SequenceVideoPlayer::Awake() {
    currentRender = MakeRender("a");
    nextRender = MakeRender("b");
}

void SequenceVideoPlayer::SetVideoSize(Handle<RawImage> image) {
    if (!image) {
        return;
    }
    if (const Handle<Shader> shader = FindShader("TR/UI/Text")) {
        image->SetMaterial(CreateObject<Material>(shader));
    }
    RectTransform& rect = *image->GetRectTransform();
    rect.SetLocalScale(Vector3::One());
    // The size fields are read at this moment, so a later change needs another call for each
    // image. An unset (NaN) height passes the test for 0 and gets its default in `VideoImageSize`.
    BraskClient::SetVideoSize(rect, adapt, mVideoWidth, mVideoHeight == 0 ? 540.0f : mVideoHeight);
}

// Clips alternate between the images: the first gets `currentRender` (index 0), the second
// `nextRender` (1), the third `currentRender` again. Neighbours therefore never share an image,
// which the cross-fade depends on.
Handle<SequenceVideoPlayer> SequenceVideoPlayer::Append(const std::string& url, bool loop, float speed) {
    const bool useB = lastClip && lastClip->renderIdx == 0;
    const auto clip = std::make_shared<PlayClip>(url, loop, fadeTm, speed, useB ? nextRender : currentRender,
                                                 useB ? 1 : 0, jumpFrame);
    if (!currentClip) {
        currentClip = clip;
        clip->isFirst = true;
    }
    if (lastClip) {
        lastClip->nextClip = clip;
    }
    lastClip = clip;
    return this;
}

// Append the whole chain first: the completion handler goes on the clip that is last now, and a
// clip that gains a successor no longer raises the event. With an empty chain nothing happens and
// `onComplete` is not called.
void SequenceVideoPlayer::Begin(Action<> onComplete) {
    if (!currentClip) {
        return;
    }
    currentClip->Perpare();
    lastClip->onLastFadeOut += Bind(this, [this, onComplete] {
        // Clearing comes first so that a new chain appended by the callback is not wiped.
        Clear();
        onComplete();
    });
    if (currentClip->nextClip && currentClip->nextClip->render) {
        currentClip->nextClip->render->Stop();
    }
}

Handle<SequenceVideoPlayer> SequenceVideoPlayer::Clear() {
    for (const Handle<RawImage>& image : {currentRender, nextRender}) {
        if (image) {
            image->SetEnabled(false);
            image->SetTexture({});
        }
    }
    // Starts at the head, so the players of clips that finished long ago are destroyed too.
    for (std::shared_ptr<PlayClip> clip = currentClip; clip; clip = clip->nextClip) {
        clip->Dispose();
    }
    currentClip.reset();
    lastClip.reset();
    return this;
}

void SequenceVideoPlayer::Update() {
    // The local pointer keeps the chain alive through the call, since the last fade-out may run
    // `Clear`, which resets `currentClip`.
    if (const std::shared_ptr<PlayClip> clip = currentClip) {
        clip->UpdateClip();
    }
}

// The players' objects are not made children of this one, so they have to be destroyed explicitly.
void SequenceVideoPlayer::OnDestroy() {
    Clear();
}

// `PlayClip` is not registered here; scripts drive a chain through `Append`, `Begin` and `Clear`.
// `Append` and `Clear` return the player so that calls can be strung together.
void SequenceVideoPlayer::Describe(ClassBuilder<SequenceVideoPlayer>& type) {
    using Self = SequenceVideoPlayer;
    type.Field("mVideoWidth", &Self::mVideoWidth, Saved | Scripted)
        .Field("mVideoHeight", &Self::mVideoHeight, Saved | Scripted)
        .Field("adapt", &Self::adapt, Saved | Scripted)
        .Field("fadeTm", &Self::fadeTm, Saved | Scripted)
        .Field("jumpFrame", &Self::jumpFrame, Saved | Scripted)
        .Method("SetVideoSize", &Self::SetVideoSize, Scripted)
        .Method("Append", &Self::Append, Scripted)
        .Method("Begin", &Self::Begin, Scripted)
        .Method("Clear", &Self::Clear, Scripted);
}

}  // namespace BraskClient
