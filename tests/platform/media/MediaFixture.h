/*
 * Sets up what the media tests share: a small screen of known size, a canvas, the recorded Lua
 * calls and the game log. Tests derive from it, add their own components in the constructor and
 * move time on with RunFrame.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace test {

/// A screen of `kWidth` x `kHeight` pixels with an overlay canvas, a Lua host that records the calls of the photo
/// scripts, and an empty persistent folder.
class MediaFixture : public test::FreshSceneTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    MediaFixture() {
        // The size is set before the canvas is made, so that the canvas starts with it.
        engine::Screen::SetDisplaySize(kWidth, kHeight);
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        lua.Record({"PhotoModel.OpenPhotoShare", "PhotoModel.SetAlbumTex", "PhotoModel.SetSmallAlbumTex",
                    "PhotoModel.UploadPhoto", "PhotoModel.UploadSmallPhoto",
                    "KneadFaceSceneModel.SendKneadFacePhotoObjToOSS"});
    }

    // The body of a destructor runs before the members are destroyed, so the Lua host and the log
    // still exist during the shutdown.
    ~MediaFixture() override { engine::Application::Shutdown(); }

    /// A raw image over the whole canvas.
    engine::RawImage& AddFullScreenImage() const {
        engine::RawImage& image = *engine::GameObject::Create("Image")->AddComponent<engine::RawImage>();
        engine::RectTransform& rect = *image.GetRectTransform();
        rect.SetParent(canvas->GetTransform(), false);
        // Anchors at opposite corners with zero offsets make the image follow the canvas's size.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        return image;
    }

    // A frame is a fiftieth of a second of game time, however long it really takes.
    static void RunFrame() { engine::FrameLoop::RunFrame(0.02); }

    /// What a shell command printed.
    static std::string Output(const std::string& command) {
        std::string text;
        // The pipe is closed on leaving. If it cannot be opened, the text stays empty, and the
        // command's exit status is not looked at.
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
        char buffer[256];
        // A line longer than 255 characters arrives in pieces, which are joined here.
        while (pipe && fgets(buffer, sizeof buffer, pipe.get())) {
            text += buffer;
        }
        return text;
    }

    std::string Persistent(std::string_view name) const {
        return engine::Application::PersistentDataPath() + "/" + std::string(name);
    }

    LuaHost lua;
    GameLog log;
    engine::Handle<engine::Canvas> canvas;
};

}  // namespace test
