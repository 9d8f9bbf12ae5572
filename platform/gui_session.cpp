// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/gui_session.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// Finds out from the environment whether a windowing system answers. checkDisplay() reads the
// variables, an unset one counting as empty, and lets the two probes make a real connection that
// is closed again at once. The first usable choice ends the search; otherwise the result carries a
// display name for the caller to report.
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool xDisplayAnswers(const std::string& display)
{
    if (display.empty())
        return false;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect() gives a connection object even when it fails, so the error is asked for
    // separately and the object is released in both cases.
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

// The socket is $WAYLAND_DISPLAY, taken from $XDG_RUNTIME_DIR unless it is
// an absolute path.
bool waylandDisplayAnswers(const std::string& display)
{
    if (display.empty())
        return false;
    std::string path = display;
    if (path.front() != '/') {
        const std::string runtime = variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + '/' + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit as well, hence >=; with Linux's 108-byte sun_path the longest
    // path is 107 bytes.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

}  // namespace

DisplayCheck checkDisplay()
{
    const std::string x = variable("DISPLAY");
    const std::string wayland = variable("WAYLAND_DISPLAY");
    const std::string platforms = variable("QT_QPA_PLATFORM");
    if (platforms.empty()) {
        if (xDisplayAnswers(x) || waylandDisplayAnswers(wayland))
            return {true, {}};
        // DISPLAY is the one reported when both are set.
        return {false, x.empty() ? wayland : x};
    }
    // "name[:options]" entries, tried in order.
    std::string tried;
    for (std::string_view rest = platforms; !rest.empty();) {
        const std::size_t end = rest.find(';');
        // Without a ';' `end` is npos and the entry is all of `rest`, which then becomes empty and
        // ends the loop.
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (xDisplayAnswers(x))
                return {true, {}};
            // The first display named is kept, so when "wayland;xcb" fails on both, the Wayland
            // one is reported if it is set.
            tried = tried.empty() ? x : tried;
        } else if (name == "wayland" || name.starts_with("wayland-")) {
            // wayland-0 is the Wayland library's own default. It is tried but not reported, as the
            // environment does not name it.
            if (waylandDisplayAnswers(wayland.empty() ? "wayland-0" : wayland))
                return {true, {}};
            tried = tried.empty() ? wayland : tried;
        } else if (!name.empty()) {
            return {true, {}};
        }
    }
    return {false, tried};
}

}  // namespace platform
