#include "platform/gui_session.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool guiSessionAvailable()
{
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName) {
        const std::string_view name = platformName;
        if (name.starts_with("xcb"))
            return isSet("DISPLAY");
        if (name.starts_with("wayland"))
            return isSet("WAYLAND_DISPLAY");
        return true;
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace platform
