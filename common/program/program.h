// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apperror.h"

#include <QIcon>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class Form;
class Platform;

namespace program {

// The program title from the executable's path: the file name without its folder
// and without everything from its first full stop, capitalised ("Motamo").
QString titleFromPath(const QString& path);

// The text of the start-up error box (its title in messages.h).
QString startupErrorText(const AppError& e, const QString& moduleName);

// The program icon both programs carry: 32 x 32 pixels in 16 colours, compiled into
// the program from common/program/icon/classroom.xpm.
QIcon icon();
QImage iconImage();

// What the program shows outside its layout (its error boxes) is drawn in this
// proportional family, which the package depends on. Asked for as "sans-serif",
// fontconfig gives whatever the machine has: Liberation Mono where only the
// package's fonts are installed, DejaVu Sans on most desktops.
inline const char* const kInterfaceFamily = "Liberation Sans";

// Gives the application's fonts, the default and those a desktop sets for the
// boxes' parts, the interface family, each at the size the desktop gives it.
void useInterfaceFont();

using WindowFactory = std::function<std::unique_ptr<Form>(Platform&)>;
using StartupBox = std::function<void(const QString& title, const QString& text)>;

// Builds the window and shows it. An error meanwhile, running out of memory
// included, is shown in the start-up box, and the result is 1, the program's exit
// code; otherwise the result is 0. A window built after the program was asked to
// end (termination::requested) is not shown, and window is left empty.
int startWindow(Platform& platform, const WindowFactory& makeWindow, std::unique_ptr<Form>& window,
                const QString& moduleName, const StartupBox& startupBox);

// Chooses the window system before the application object opens it: where an X
// display is given (XWayland, in a Wayland session), the X platform, on which the
// window manager can be asked to keep the window on every desktop, to show it again
// and to give it the focus (Wayland has no such requests, and Qt would take Wayland
// whenever its plugin is installed); Wayland only where there is no X display. A
// platform the user asked for (QT_QPA_PLATFORM) is kept.
void choosePlatform();

// Runs a program: builds its window on the real platform, shows it and runs the
// event loop. An error while the window is built is shown in the start-up error
// box, and the program ends with exit code 1. SIGTERM, SIGHUP and SIGINT close the
// window as Alt+F4 does, and the program ends with exit code 0.
int run(int argc, char** argv, const WindowFactory& makeWindow);

} // namespace program
