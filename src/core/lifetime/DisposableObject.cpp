#include "core/lifetime/DisposableObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/base/Error.h"

void DisposableObject::Dispose(bool disposing) {
    if (m_disposed.exchange(true)) {
        return;
    }
    if (disposing) {
        DisposeManaged();
    }
    DisposeUnmanaged();
}

void DisposableObject::CheckDisposed() const {
    if (!m_disposed) {
        return;
    }
    const std::unique_ptr<char, decltype(&std::free)> spelling(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
    const std::string_view name = spelling ? spelling.get() : typeid(*this).name();
    throw engine::Error("The {} has been disposed.", name.substr(name.rfind(':') + 1));
}
