/*
 * Registers the names of the key codes and finds a code by its name in that registered list.
 * RegisterKeyCodes must therefore run before the first lookup.
 */
#include "engine/device/KeyCode.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/object/TypeOf.h"

namespace engine {

// Searches the entries in turn, and the first match wins: "escape" finds Escape, which is 27.
KeyCode KeyCodeFromName(std::string_view name) {
    for (const EnumInfo::Entry& entry : TypeOf<KeyCode>().enumeration->entries) {
        if (Text::EqualsIgnoreCase(entry.name, name)) {
            return static_cast<KeyCode>(entry.value);
        }
    }
    throw Error("There is no key \"{}\". Use a name of Engine.KeyCode, such as \"Escape\" or \"Alpha1\".", name);
}

// Keep this list in step with the enum in the header. A code that is missing here can still be
// used as a KeyCode, but KeyCodeFromName throws for its name.
void RegisterKeyCodes() {
    BRASK_ENUM(KeyCode, None, Backspace, Tab, Return, Pause, Escape, Space, Quote, Comma, Minus, Period, Slash, Alpha0,
               Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Semicolon, Equals, LeftBracket,
               Backslash, RightBracket, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W,
               X, Y, Z, Delete, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8,
               Keypad9, KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
               UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6,
               F7, F8, F9, F10, F11, F12, Numlock, CapsLock, ScrollLock, RightShift, LeftShift, RightControl,
               LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand, Mouse0, Mouse1, Mouse2, Mouse3, Mouse4);
}

}  // namespace engine
