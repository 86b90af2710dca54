// Sanitizer builds only: keeps the GL driver and the X libraries that SDL loads at run time loaded until
// the process ends, so that the leak report at exit can name their own allocations and tools/lsan.supp can
// pass over them. Without this they are unloaded first and their leaks show as "unknown module",
// indistinguishable from ours.

#include <dlfcn.h>

namespace {

struct KeepDrivers {
    KeepDrivers() {
        const char* paths[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "libEGL_mesa.so.0",
                               "libglapi.so.0",
                               "libX11.so.6",
                               "libXext.so.6",
                               "libXcursor.so.1",
                               "libXi.so.6",
                               "libXrandr.so.2",
                               "libXss.so.1",
                               "libXfixes.so.3",
                               "libxkbcommon.so.0",
                               "libX11-xcb.so.1"};
        for (const char* path : paths) {
            // A driver that is not there is simply not kept; the leak report then says so.
            if (void* handle = dlopen(path, RTLD_LAZY | RTLD_NODELETE)) kept = handle;
        }
    }
    void* kept = nullptr;
} g_keepDrivers;

}  // namespace
