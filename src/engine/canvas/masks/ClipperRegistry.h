#pragma once

namespace engine {

class Component;

/// A component that clips something of its own to the UI, such as particles.
class IClipper {
public:
    /// Comes once in each canvas update, after layout and before meshes are built.
    virtual void PerformClipping() = 0;

protected:
    ~IClipper() = default;
};

/// The clippers, in the order of registration. One that is destroyed drops out by itself.
class ClipperRegistry {
public:
    /// Throws unless the component is an `IClipper`.
    static void Register(Component& clipper);
    static void Unregister(Component& clipper);
    static void PerformClipping();
};

}  // namespace engine
