#pragma once
// Whether a QApplication can be created: a Qt platform is named in
// QT_QPA_PLATFORM (the "offscreen" platform counts, the windowing systems
// need their display), or an X11 or Wayland display is set. Without one a
// program works on the terminal.

namespace platform {

bool guiSessionAvailable();

}  // namespace platform
