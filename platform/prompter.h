#pragma once
// Message boxes (and, as the windows need them, the other modal dialogs) go
// through one installed prompter, so that a test can answer them from a
// script. MessageBoxA hands its box to the prompter that is installed now.
//
// The default prompter shows a QMessageBox while a QApplication exists;
// without one (no display) it writes the box to standard error and asks an
// OK/Cancel question on the terminal.

#include <string>

class QFont;
class QWidget;

namespace platform {

// Buttons
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// Icons
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
// Modality
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
// Answers
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message box and returns the button pressed (IDOK, IDCANCEL).
    // `text` and `caption` are bytes of the system code page; `flags` are MB_ values.
    virtual int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) = 0;

    // Font dialog. Offers the installed scalable fonts with face, style and
    // size, no effects (colour, underline, strike-out) and no size limits,
    // starting from `font`. True when the user confirmed: `font` is then
    // the chosen font. False when cancelled: `font` is left as it was.
    virtual bool chooseFont(QWidget* owner, QFont& font) = 0;
};

// The prompter in use: the installed one, or the default.
Prompter& currentPrompter();

// Installs a prompter (not owned) for the life of this object; the one
// installed before comes back afterwards.
class PrompterInstallation {
public:
    explicit PrompterInstallation(Prompter& prompter);
    ~PrompterInstallation();
    PrompterInstallation(const PrompterInstallation&) = delete;
    PrompterInstallation& operator=(const PrompterInstallation&) = delete;

private:
    Prompter* previous_;
};

int MessageBoxA(QWidget* owner, const char* text, const char* caption, unsigned flags);

}  // namespace platform
