// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/startfonts.h"

#include <QApplication>
#include <QStringList>

#include <functional>
#include <memory>

namespace toolkit {

// What the program asks of the toolkit's start.
struct StartOptions
{
    // The font families of the window's texts, and which fonts the toolkit
    // starts with (see startfonts.h).
    QStringList fontFamilies;
    StartFonts fonts = StartFonts::Window;
    // Work of the program's own that needs no application object: it is
    // done on the session bus's thread, once the bus has answered, and is
    // over when the toolkit's constructor returns.
    std::function<void()> besideStart;
};

// The toolkit as the program starts it: the application object, its names,
// and the fixed look.
//
// The game takes no command line, so the toolkit sees only the program's
// name: its own options (-style, -reverse, -qwindowtitle...) would reshape
// the window. The desktop's platform theme is not loaded unless the player
// names one (QT_QPA_PLATFORMTHEME): the window draws none of it, and under
// GNOME loading GTK would double the start. When no display can be reached,
// the program prints one line naming the display and ends with status 1.
// Qt's notices about a missing runtime directory (a start from a root
// shell) are not printed.
//
// The accessibility bridge talks over the session bus. The toolkit connects
// to the bus on a thread of its own while the application object starts, so
// that the bridge finds it ready, and on the same thread finds the
// accessibility bus for the bridge (see accessbus.h). Where there is no
// session bus, none is started (libdbus would start one for the display, to
// outlive the program), and the bridge stays off.
class Toolkit
{
public:
    Toolkit(const char* programPath, const StartOptions& options);
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // Runs the event loop until the program ends; its exit status.
    int exec();

private:
    int m_argc = 1;
    char* m_argv[2];
    std::unique_ptr<QApplication> m_app;
};

} // namespace toolkit
