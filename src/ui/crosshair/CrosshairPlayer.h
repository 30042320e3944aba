#pragma once

#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

class Character;

/// The player controller as the crosshair sees it: what the player aims at, whether aiming is possible, and the flag
/// that tells scripts whether the spread is back at rest. The camera's player controller answers; boot connects it.
class ICrosshairPlayer {
public:
    virtual engine::Handle<Character> GetAimTarget() const = 0;
    virtual bool GetInvalidAim() const = 0;
    virtual bool GetIsCrosshairOriginSize() const = 0;
    virtual void SetIsCrosshairOriginSize(bool isOrigin) = 0;

    /// The running player controller, or null when there is none. Good for the rest of the frame.
    static inline engine::Delegate<ICrosshairPlayer*()> Find;

protected:
    ~ICrosshairPlayer() = default;
};
