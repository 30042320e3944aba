#include "devtools/Scenario.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/EmbeddedFile.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sound/SoundMixer.h"
#include "lua/LuaScriptMgr.h"
#include "update/screens/DlgTipsBoot.h"

using namespace engine;

namespace brask::devtools {
std::span<const EmbeddedFile> EmbeddedFiles();
}

namespace BraskClient {
namespace {

constexpr double kDefaultTimeout = 480;

void Tap(float x, float y) {
    Input::PostTap({x, y});
}

void PostTouch(int id, TouchPhase phase, float x, float y) {
    Input::Post(TouchEvent{id, phase, {x, y}});
}

void Key(std::string_view name, bool down) {
    Input::Post(KeyEvent{KeyCodeFromName(name), down});
}

void Wheel(float steps) {
    Input::Post(WheelEvent{{0, steps}});
}

/// A reading of the turning sensor, in radians a second, as a phone's would arrive.
void Turn(float x, float y, float z) {
    Input::Post(GyroscopeEvent{{x, y, z}});
}

Color Pixel(int x, int y) {
    return Color(BackBuffer::ReadPixel(x, y));
}

/// The live objects of a class, such as meshes, so that a long run can see whether they level off.
int LiveObjectsOf(const Class* description) {
    if (!description) {
        throw Error("Scenario.Objects takes a class, such as Engine.Mesh.");
    }
    return static_cast<int>(FindAllObjects(*description).size());
}

/// The live objects of every class, by its full name, so that a long run that sees them grow can say which.
std::map<std::string, int> LiveObjectsByClass() {
    std::map<std::string, int> counts;
    for (const Handle<Object>& object : FindAllObjects(ClassOf<Object>())) {
        ++counts[object->GetClass().FullName()];
    }
    return counts;
}

/// Where a game object hangs: "scene:path", ":path" for one in no scene, and " (inactive)" after one that is not active
/// in its hierarchy.
std::string PlaceOf(const GameObject& object) {
    std::string path = object.Name();
    for (Handle<Transform> parent = object.GetTransform()->Parent(); parent; parent = parent->Parent()) {
        path = parent->GetGameObject()->Name() + "/" + path;
    }
    const std::shared_ptr<Scene> scene = object.GetScene();
    std::string place = (scene ? scene->Name() : std::string()) + ":" + path;
    if (!object.ActiveInHierarchy()) {
        place += " (inactive)";
    }
    return place;
}

/// Every live object, described as where it is, with how many have that description: a game object by its place, a
/// component as "CLASS on PLACE", any other object as "CLASS \"NAME\"". A long run that sees the objects grow can so
/// say which ones they are and where they hang.
std::map<std::string, int> LiveObjects() {
    std::map<std::string, int> counts;
    for (const Handle<Object>& object : FindAllObjects(ClassOf<Object>())) {
        std::string description;
        if (const Handle<GameObject> node = object.As<GameObject>()) {
            description = PlaceOf(*node);
        } else if (const Handle<Component> component = object.As<Component>()) {
            description = object->GetClass().FullName() + " on " + PlaceOf(*component->GetGameObject());
        } else {
            description = object->GetClass().FullName() + " \"" + object->Name() + "\"";
        }
        ++counts[description];
    }
    return counts;
}

/// All the GL objects the engine holds, so that a long run can see whether they level off.
int GpuObjects() {
    const GpuObjectCounts counts = GraphicsDevice::ObjectCounts();
    return counts.textures + counts.buffers + counts.vertexArrays + counts.programs + counts.framebuffers +
           counts.renderbuffers;
}

/// What drawing holds of its own among the meshes and GL objects, "meshes", "runsDrawnLately" and "gpuObjects": a long
/// run counts the game's own without them, and checks that they are only what the last frames drew.
std::map<std::string, int> MergedMeshes() {
    const engine::MergedMeshes kept = Graphics::KeptMergedMeshes();
    const GpuObjectCounts& gpu = kept.gpuObjects;
    return {{"meshes", kept.meshes},
            {"runsDrawnLately", kept.runsDrawnLately},
            {"gpuObjects",
             gpu.textures + gpu.buffers + gpu.vertexArrays + gpu.programs + gpu.framebuffers + gpu.renderbuffers}};
}

/// The GL objects of one kind, so that a run that sees them grow can say which.
int GpuObjectsOf(std::string_view kind) {
    const GpuObjectCounts counts = GraphicsDevice::ObjectCounts();
    const std::pair<std::string_view, int> kinds[] = {
        {"textures", counts.textures}, {"buffers", counts.buffers},           {"vertexArrays", counts.vertexArrays},
        {"programs", counts.programs}, {"framebuffers", counts.framebuffers}, {"renderbuffers", counts.renderbuffers}};
    for (const auto& [name, count] : kinds) {
        if (name == kind) {
            return count;
        }
    }
    throw Error(
        "Scenario.GpuObjects counts textures, buffers, vertexArrays, programs, framebuffers or renderbuffers, "
        "not \"{}\".",
        kind);
}

/// Recordings of the sound output that scripts wait for, by a number of their own.
std::map<int, std::shared_ptr<const SoundRecording>>& Recordings() {
    static std::map<int, std::shared_ptr<const SoundRecording>> recordings;
    return recordings;
}

int StartRecording(double seconds) {
    static int s_last = 0;
    Recordings()[++s_last] = SoundMixer::Record(seconds);
    return s_last;
}

const SoundRecording& RecordingOf(int id) {
    const auto found = Recordings().find(id);
    if (found == Recordings().end()) {
        throw Error("There is no recording {}.", id);
    }
    return *found->second;
}

/// The recording that the script last found unfinished, which it waits for; 0 for none.
int& AwaitedRecording() {
    static int id = 0;
    return id;
}

bool IsRecorded(int id) {
    const bool done = RecordingOf(id).IsDone();
    AwaitedRecording() = done ? 0 : id;
    return done;
}

/// Channel 1 is the left, 2 the right.
std::vector<float> RecordedChannel(int id, int channel) {
    const SoundRecording& recording = RecordingOf(id);
    if (channel != 1 && channel != 2) {
        throw Error("A recording has channels 1 and 2, not {}.", channel);
    }
    return channel == 1 ? recording.left : recording.right;
}

void ForgetRecording(int id) {
    Recordings().erase(id);
    if (AwaitedRecording() == id) {
        AwaitedRecording() = 0;
    }
}

/// Whether the script waits for a recording that this frame's sound will not finish: the script then wakes after the
/// frame only to find it unfinished, and sleeps again without looking at a pixel.
bool AwaitsUnfinishedRecording() {
    const auto found = Recordings().find(AwaitedRecording());
    return found != Recordings().end() && !found->second->IsDone();
}

void SaveWav(const std::string& path, int rate, std::vector<float> left, std::vector<float> right) {
    SoundRecording recording;
    recording.rate = rate;
    recording.frames = static_cast<int64_t>(left.size());
    recording.left = std::move(left);
    recording.right = std::move(right);
    SoundMixer::SaveWav(recording, path);
}

/// `folder` holds the scenario's file, and the files that it includes.
LuaTable NativeFunctions(LuaState& state, const std::string& folder) {
    LuaTable table = state.NewTable();
    table.Set("Tap", Action<float, float>(&Tap));
    table.Set("Touch", Action<int, TouchPhase, float, float>(&PostTouch));
    table.Set("Key", Action<std::string_view, bool>(&Key));
    table.Set("Wheel", Action<float>(&Wheel));
    table.Set("Turn", Action<float, float, float>(&Turn));
    table.Set("Pixel", Delegate<Color(int, int)>(&Pixel));
    table.Set("GpuObjects", Delegate<int()>(&GpuObjects));
    table.Set("GpuObjectsOf", Delegate<int(std::string_view)>(&GpuObjectsOf));
    table.Set("Objects", Delegate<int(const Class*)>(&LiveObjectsOf));
    table.Set("ObjectsByClass", Delegate<std::map<std::string, int>()>(&LiveObjectsByClass));
    table.Set("LiveObjects", Delegate<std::map<std::string, int>()>(&LiveObjects));
    table.Set("MergedMeshes", Delegate<std::map<std::string, int>()>(&MergedMeshes));
    table.Set("Voices", Delegate<int()>(&SoundMixer::VoiceCount));
    table.Set("Screenshot", Action<const std::string&>(&BackBuffer::SavePng));
    table.Set("Record", Delegate<int(double)>(&StartRecording));
    table.Set("IsRecorded", Delegate<bool(int)>(&IsRecorded));
    table.Set("RecordedChannel", Delegate<std::vector<float>(int, int)>(&RecordedChannel));
    table.Set("ForgetRecording", Action<int>(&ForgetRecording));
    table.Set("SaveWav", Action<const std::string&, int, std::vector<float>, std::vector<float>>(&SaveWav));
    table.Set("SoundRate", SoundMixer::kRate);
    table.Set("Folder", folder);
    return table;
}

}  // namespace

Scenario::Scenario(std::string path)
    : m_path(Files::FullPath(path)),
      m_code(Files::ReadText(m_path)),
      m_recordingDraws(Settings::GetBool("scenario.recordingDraws", true)) {
    FrameLoop::AddStep(Phase::EndOfFrame, Bind(this, &Scenario::Step));
    FrameLoop::AddStep(Phase::Render, Bind(this, &Scenario::SkipUnseenDraws), 0);
}

void Scenario::SkipUnseenDraws() {
    GraphicsDevice::SetDrawsSkipped(!m_isOver && !m_recordingDraws && AwaitsUnfinishedRecording());
}

void Scenario::Step() {
    if (m_isOver) {
        return;
    }
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    try {
        if (m_wallTime.Seconds() > Settings::GetDouble("scenario.timeout", kDefaultTimeout)) {
            Interrupt("it ran out of time");
        } else if (m_resume) {
            Resume();
        } else if (host && host->LuaStarted() && host->lua() && host->lua()->IsOpen()) {
            Begin(*host->lua());
        } else if (const std::string dialog = DlgTipsBoot::Instance().ShownText(); !dialog.empty()) {
            // Only a player answers it, and this script, which would, begins with the scripts that it stops.
            Finish(fmt::format("the start stopped at the dialog \"{}\" before the game's scripts ran", dialog));
        }
    } catch (const std::exception& error) {
        Finish(error.what());
    }
}

void Scenario::Begin(LuaState& state) {
    const EmbeddedFile& runner = brask::devtools::EmbeddedFiles().front();
    m_resume =
        state.Load(runner.content, runner.name)
            .Call<LuaFunction>(state.Load(m_code, m_path), ++m_round, NativeFunctions(state, Files::FolderOf(m_path)));
}

void Scenario::Resume() {
    const std::vector<LuaValue> results = m_resume.CallForAll();
    if (!results.empty() && results.front().As<bool>()) {
        Finish(results.size() > 1 ? results[1].As<std::string>() : "");
    }
}

void Scenario::Interrupt(std::string_view reason) {
    Finish(m_resume ? m_resume.CallForAll(reason).at(1).As<std::string>()
                    : fmt::format("{} while the game's scripts were not running", reason));
}

void Scenario::Finish(std::string_view failure) {
    m_isOver = true;
    m_hasPassed = failure.empty();
    if (!m_hasPassed) {
        fmt::print(stderr, "The scenario failed: {}\n", failure);
    }
    Application::Quit(m_hasPassed ? EXIT_SUCCESS : EXIT_FAILURE);
}

bool Scenario::Conclude() {
    if (!m_isOver) {
        Interrupt("the client stopped");
    }
    return m_hasPassed;
}

}  // namespace BraskClient
