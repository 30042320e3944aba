#include "tests/engine/device/support/OffscreenVideo.h"

#include <dlfcn.h>
#include <limits.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace test {
namespace {

// Mesa's software driver lies beside the libraries, and is unloaded with the window's display.
void KeepGraphicsLibrariesLoaded() {
    char folder[PATH_MAX] = {};
    for (const char* library : {"libEGL.so.1", "libGL.so.1", "libGLX.so.1"}) {
        if (void* handle = dlopen(library, RTLD_NOW | RTLD_NODELETE); handle && !folder[0]) {
            dlinfo(handle, RTLD_DI_ORIGIN, folder);
        }
    }
    dlopen((std::string(folder) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
}

}  // namespace

void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static const bool isLoaded = (KeepGraphicsLibrariesLoaded(), true);
    (void)isLoaded;
}

}  // namespace test
