/*
 * Reads and writes the system's clipboard through SDL while a window is open, and a string of its
 * own otherwise.
 */
#include "engine/device/Clipboard.h"

#include <memory>

#include "engine/device/internal/Sdl.h"

namespace engine {
namespace {

std::string s_ownText;

}  // namespace

std::string Clipboard::GetText() {
    if (!sdl::CurrentWindow()) {
        return s_ownText;
    }
    // SDL allocates this text for the caller, hence the `SDL_free` deleter.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Clipboard::SetText(std::string_view text) {
    s_ownText = text;
    if (sdl::CurrentWindow()) {
        SDL_SetClipboardText(s_ownText.c_str());
    }
}

}  // namespace engine
