#pragma once
// Text of the system code page (932, Shift JIS) to and from QString, with
// Qt's Shift_JIS converter, which maps as Windows does.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QString fromCodePage(std::string_view bytes);
std::string toCodePage(const QString& text);

}  // namespace platform
