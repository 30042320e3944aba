#pragma once

#include <atomic>
#include <memory>
#include <span>

/// A base for objects that release their resources exactly once, whichever threads ask.
class DisposableObject {
public:
    virtual ~DisposableObject() = default;

    void Dispose() { Dispose(true); }
    bool Disposed() const { return m_disposed; }

    /// For an object that goes away undisposed: runs `DisposeUnmanaged` alone. A class that overrides that hook calls
    /// this from its destructor, since the base's destructor comes too late to reach it.
    void Finalize() { Dispose(false); }

    /// Disposes and forgets the object. Returns whether there was one.
    template <class Pointer>
    static bool SafeDisposeReturn(Pointer& object) {
        if (!object) {
            return false;
        }
        object->Dispose();
        object = nullptr;
        return true;
    }

    template <class Pointer>
    static void SafeDispose(Pointer& object) {
        SafeDisposeReturn(object);
    }

    template <class Pointer>
    static void SafeDispose(std::span<Pointer> objects) {
        for (const Pointer& object : objects) {
            if (object) {
                object->Dispose();
            }
        }
    }

protected:
    /// Releases the objects that this one owns.
    virtual void DisposeManaged() {}
    /// Releases outside resources.
    virtual void DisposeUnmanaged() {}

    /// Throws once the object is disposed.
    void CheckDisposed() const;

private:
    void Dispose(bool disposing);

    std::atomic<bool> m_disposed = false;
};
