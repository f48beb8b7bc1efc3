#include "desktop/linux/Wayland.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <dlfcn.h>

namespace voltaro {

namespace {

// libwayland-client's request call, found only where the Wayland platform
// has loaded the library: the program does not link it.
struct wl_proxy;
using MarshalFlags = wl_proxy* (*)(wl_proxy*, std::uint32_t opcode, const void* interface, std::uint32_t version,
                                   std::uint32_t flags, ...);
using GetVersion = std::uint32_t (*)(wl_proxy*);

// Request numbers of xdg_toplevel in the stable xdg-shell protocol.
constexpr std::uint32_t UnsetMaximized = 10;
constexpr std::uint32_t UnsetFullscreen = 12;

} // namespace

// Qt sends only what differs from the state the compositor last confirmed,
// which is still the normal one; so the counter-request goes out here, in the
// same batch as the request itself.
void WithdrawFromCompositor(QWindow& window, Qt::WindowState state)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    const auto marshal = reinterpret_cast<MarshalFlags>(dlsym(library, "wl_proxy_marshal_flags"));
    const auto version = reinterpret_cast<GetVersion>(dlsym(library, "wl_proxy_get_version"));
    auto* toplevel = static_cast<wl_proxy*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel", &window));
    if (marshal && version && toplevel)
        marshal(toplevel, state == Qt::WindowMaximized ? UnsetMaximized : UnsetFullscreen, nullptr, version(toplevel),
                0);
    dlclose(library);
}

} // namespace voltaro
