#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace MorwenKit::Profiler {

/// The binding to the native profiler plug-in "MorwenNativePlugin", which the host loads on first use. Each entry is
/// looked up by its exported name when first called and kept. A missing library or entry throws an error that names the
/// operation. Texts go as UTF-8 copies that live for the call, and a missing one as a null pointer. Main thread only.
class NativePlugin {
    BRASK_CLASS(NativePlugin)

public:
    static constexpr std::string_view kLibrary = "MorwenNativePlugin";
    /// Begins each line that the plug-in logs.
    static constexpr std::string_view kLogPrefix = "MorwenNativePlugin: ";

    /// Hands the plug-in the function through which it logs, from any thread.
    static void Init();
    /// Marks the end of a frame.
    static void SetFrameEnd();

    /// The Lua channel: hooks the Lua VM and streams what it samples.
    class Lua {
        BRASK_CLASS(Lua)

    public:
        /// True when the plug-in could attach to the library that holds the Lua VM.
        static bool Init(const std::optional<std::string>& dllPath);
        static void SetServer(const std::optional<std::string>& ip, int port);
        /// `L` is the main Lua VM's `lua_State`. Whether it took is read back from `IsHooked`.
        static void Hook(void* L);
        static bool IsHooked();
        static void UnHook();
        /// True while the plug-in records and sends.
        static bool IsRunning();
    };

    /// The picture channel: sends the frame pictures.
    class Pic {
        BRASK_CLASS(Pic)

    public:
        static void Init();
        static void SetServer(const std::optional<std::string>& ip, int port);
        static void Hook();
        static void UnHook();
        /// The plug-in reads the PNG file itself.
        static void SendPic(const std::optional<std::string>& picpath, int frame_id);
    };
};

}  // namespace MorwenKit::Profiler
