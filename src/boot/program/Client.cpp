#include "boot/program/Client.h"

#include <fmt/core.h>

#include <chrono>
#include <thread>

#include "core/log/Secrets.h"
#include "engine/base/Error.h"
#include "engine/base/LinkedTypes.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/content/Package.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/sound/SoundMixer.h"
#include "engine/web/WebRequest.h"

using namespace engine;

namespace BraskClient {

Client::Client(ClientOptions options) : m_options(std::move(options)) {
    // The engine's own lines reach the terminal, and through its listeners the file log and the error reports: a line
    // that quotes a peer's answer or an address carries no secret to any of them.
    Log::SetFilter(&MaskSecrets);
    Application::HandleSignals();
    for (const std::string& assignment : m_options.settings) {
        Settings::Override(assignment);
    }
    brask::RegisterLinkedTypes();
    Package::Open(m_options.application.packageFolder);
    Application::Configure(m_options.application);
    if (Settings::GetBool("log.terminal")) {
        EchoLogs();
    } else {
        Log::SetOnTerminal(false);
    }
    OpenDisplay();
    OpenSound();
    GraphicsSettings::LoadPipelineAsset();
    if (!m_options.scenario.empty()) {
        m_scenario.emplace(m_options.scenario);
    }
}

void Client::OpenDisplay() const {
    if (!m_options.headless && Window::IsDisplayAvailable()) {
        try {
            Window::Open(Application::ProductName(), m_options.width, m_options.height);
        } catch (const std::exception& error) {
            throw Error("{} Start the display, or play without a window with --headless.", error.what());
        }
        return;
    }
    if (!m_options.headless) {
        fmt::print(stderr, "There is no display, so the client runs without a window.\n");
    }
    Screen::SetDisplaySize(m_options.width, m_options.height);
}

void Client::OpenSound() const {
    // A stepped clock also steps the sound, so that a recording is the same from run to run.
    SoundMixer::SetFixedStep(m_options.fixedStep.value_or(0));
    // Without a window the client plays headless, and so does its sound, on SDL's dummy driver.
    SoundMixer::Open(m_options.headless || !Window::IsDisplayAvailable());
}

void Client::EchoLogs() {
    Log::SetAlwaysOnTerminal(true);
    m_echo.emplace([](std::string_view entry) { fmt::print(stderr, "{}\n", entry); });
}

int Client::Run() {
    SceneManager::LoadScene(Package::FirstScene());
    while (!Application::IsQuitting() && HasFramesLeft()) {
        RunFrame();
    }
    bool succeeded = !m_scenario || m_scenario->Conclude();
    if (m_scenario && succeeded) {
        fmt::print(stderr, "The scenario {} passed.\n", m_options.scenario);
    }
    if (!m_options.screenshot.empty()) {
        succeeded &= Guarded("--screenshot", [this] { BackBuffer::SavePng(m_options.screenshot); });
    }
    succeeded &= !m_startWatch.HasStopped();
    Application::Shutdown();
    SoundMixer::Close();
    WriterLog::Flush();
    Window::Close();
    return succeeded ? Application::ExitCode() : EXIT_FAILURE;
}

bool Client::HasFramesLeft() const {
    return !m_options.frames || Time::FrameCount() < *m_options.frames;
}

void Client::RunFrame() {
    if (!m_options.fixedStep) {
        FrameLoop::RunFrame();
        m_startWatch.Check();
        Application::WaitForNextFrame();
        return;
    }
    FrameLoop::RunFrame(*m_options.fixedStep);
    m_startWatch.Check();
    // A stepped clock would otherwise race through the game's time-outs before a real transfer could answer.
    if (WebRequest::RunningCount() > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(*m_options.fixedStep / 2));
    }
}

}  // namespace BraskClient
