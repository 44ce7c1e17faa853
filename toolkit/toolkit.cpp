// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/toolkit.h"

#include "runtime/runtime.h"
#include "toolkit/accessbus.h"
#include "toolkit/look.h"
#include "toolkit/sidethread.h"

#include <QByteArray>
#include <QDir>
#include <QDBusConnection>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toolkit {

namespace {

// The start's own runtime folder, while the start has one (see
// SettledEnvironment): also removed when the start fails and the program
// ends at once.
char s_startFolder[4096] = {};

void removeStartFolder()
{
    if (s_startFolder[0] != '\0')
        rmdir(s_startFolder);
    s_startFolder[0] = '\0';
}

// What Qt prints while its application object starts is held back: if the
// start fails, one line of ours says why instead; if it succeeds, the
// messages go out as they would have, and so do all later ones, but for the
// notices about the runtime directory. One at a time: the handler is the
// process's.
class HeldMessages
{
public:
    HeldMessages() { s_previous = qInstallMessageHandler(hold); }

    // The start succeeded: what was held goes out, and later messages pass.
    void release()
    {
        qInstallMessageHandler(pass);
        std::vector<Message> messages;
        {
            const std::lock_guard lock(s_lock);
            messages.swap(s_held);
        }
        for (const Message& m : messages)
            pass(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
    }

private:
    struct Message
    {
        QtMsgType type;
        const char* category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        const std::lock_guard lock(s_lock);
        if (type == QtFatalMsg) {
            // A fatal error of the start is a platform that cannot start;
            // Qt would abort. One line says why, and the program ends.
            std::fprintf(stderr, "cromivo: %s\n", whyNoPlatform(text).constData());
            std::fflush(stderr);
            removeStartFolder();
            std::_Exit(1);
        }
        s_held.push_back({type, context.category, text});
    }

    // Every message from the start on, but the runtime directory's notices.
    static void pass(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (!isRuntimeDirectoryNotice(type, text))
            s_previous(type, context, text);
    }

    // Qt's notices about the session's runtime directory: unset (a root
    // shell, a start outside a login session), another user's (su from a
    // desktop), wrong permissions. Qt looks there only to see whether the
    // program runs in a Flatpak sandbox, and the game keeps nothing there:
    // the notice would come at every start and tell a player nothing.
    static bool isRuntimeDirectoryNotice(QtMsgType type, const QString& text)
    {
        return (type == QtWarningMsg || type == QtCriticalMsg) && text.startsWith(QLatin1String("QStandardPaths: "))
               && (text.contains(QLatin1String("XDG_RUNTIME_DIR")) || text.contains(QLatin1String("runtime directory")));
    }

    // Why the platform could not start, in one line, from what Qt said on
    // the way: the displays it could not reach, named, or else its own word.
    static QByteArray whyNoPlatform(const QString& fatal)
    {
        bool x = false, wayland = false;
        QString plugin;
        for (const Message& m : s_held) {
            x = x || m.text.contains(QLatin1String("could not connect to display"));
            wayland = wayland || m.text.contains(QLatin1String("wl_display"));
            if (m.text.startsWith(QLatin1String("Could not find the Qt platform plugin")))
                plugin = m.text;
        }
        QByteArrayList displays;
        if (wayland) {
            const QByteArray name = qgetenv("WAYLAND_DISPLAY");
            displays << "Wayland display \"" + (name.isEmpty() ? QByteArray("wayland-0") : name) + '"';
        }
        if (x) {
            const QByteArray name = qgetenv("DISPLAY");
            displays << (name.isEmpty() ? QByteArray("display: DISPLAY is not set") : "display \"" + name + '"');
        }
        if (!displays.isEmpty())
            return "cannot open " + displays.join(" or ");
        const QString why = plugin.isEmpty() ? fatal.section(QLatin1Char('\n'), 0, 0) : plugin;
        return "cannot start: " + why.toLocal8Bit();
    }

    static inline std::mutex s_lock;
    static inline std::vector<Message> s_held;
    static inline QtMessageHandler s_previous = nullptr;
};

// Whether a folder is a runtime folder as Qt and libwayland take it: a
// directory of the user's own, not a link, that only the user may enter.
bool usableRuntimeFolder(const QByteArray& path)
{
    struct stat folder = {};
    return !path.isEmpty() && lstat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode)
           && folder.st_uid == geteuid() && (folder.st_mode & 07777) == 0700;
}

// The environment as the start leaves it: made before any thread starts, as
// threads read the environment and changing it is not safe beside them.
//
// The start looks into the session's runtime folder (XDG_RUNTIME_DIR): Qt,
// up to 6.4, for a sign that it runs in a Flatpak sandbox, and libwayland
// for the compositor. Where there is none that they can use (a start from a
// root shell, su from a desktop, a folder that is gone), Qt would complain
// and make one of its own in /tmp, left behind, and libwayland would
// complain too. The start has a private empty folder of its own instead,
// for as long as it lasts, and the environment is given back after it.
class SettledEnvironment
{
public:
    SettledEnvironment()
    {
        ruleOutStartedSessionBus();
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (usableRuntimeFolder(runtime))
            return;
        QByteArray folder = QDir::tempPath().toLocal8Bit() + "/cromivo-XXXXXX";
        if (folder.size() >= qsizetype(sizeof s_startFolder) || !mkdtemp(folder.data()))
            return;
        std::memcpy(s_startFolder, folder.constData(), folder.size() + 1);
        m_runtime = runtime;
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", folder);
    }
    ~SettledEnvironment() { giveBack(); }
    SettledEnvironment(const SettledEnvironment&) = delete;
    SettledEnvironment& operator=(const SettledEnvironment&) = delete;

    // Once the start no longer needs it, and no thread of the start runs.
    void giveBack()
    {
        if (s_startFolder[0] == '\0')
            return;
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_runtime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        removeStartFolder();
    }

private:
    // Without an address in DBUS_SESSION_BUS_ADDRESS, libdbus uses the bus
    // of the user's session in XDG_RUNTIME_DIR, and failing that starts a
    // bus of its own for the display, which outlives the program. The last
    // step is ruled out by an address that connects nowhere.
    static void ruleOutStartedSessionBus()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            return;
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        struct stat bus = {};
        if (!runtimeDir.isEmpty() && stat((runtimeDir + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode)
            && bus.st_uid == getuid())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }

    QByteArray m_runtime; // the environment's, given back
    bool m_hadRuntime = false;
};

// Starts gathering the window's fonts on a thread of their own.
struct FontGathering
{
    explicit FontGathering(const StartOptions& options)
    {
        if (options.fonts == StartFonts::Window)
            prepareWindowFonts(options.fontFamilies);
    }
};

// Qt takes the first thread that asks it anything for the main thread.
struct MainThread
{
    MainThread() { QThread::currentThread(); }
};

// What runs beside the application object's start: gathering the window's
// fonts needs no Qt at all, and connecting to the session bus and asking it
// for the accessibility bus need no application object.
class BesideStart
{
public:
    BesideStart(const SettledEnvironment&, const StartOptions& options)
        : m_fonts(options), m_bus([&options] {
              QDBusConnection::sessionBus();
              AccessibilityBus answer = askForAccessibilityBus();
              if (options.besideStart)
                  options.besideStart();
              return answer;
          })
    {
    }

    // Waits for the bus's thread, and with it the program's own work.
    const AccessibilityBus& accessibilityBus() { return m_bus.result(); }

private:
    // Made in this order.
    FontGathering m_fonts;
    MainThread m_mainThread; // before the bus's thread asks Qt anything

    SideWork<AccessibilityBus> m_bus;
};

std::unique_ptr<QApplication> startApplication(int& argc, char** argv)
{
    QGuiApplication::setDesktopSettingsAware(false);
    HeldMessages held;
    auto app = std::make_unique<QApplication>(argc, argv);
    held.release();
    return app;
}

} // namespace

Toolkit::Toolkit(const char* programPath, const StartOptions& options)
    : m_argv{const_cast<char*>(programPath), nullptr}
{
    // Each step takes what the one before it made.
    SettledEnvironment environment;
    BesideStart beside(environment, options);
    m_app = startApplication(m_argc, m_argv);
    // Before any control: a control's first property would make the
    // accessibility bridge, which would ask for itself.
    handBridgeAccessibilityBus(*m_app, beside.accessibilityBus());
    // Before the first text: Qt reads its fonts from fontconfig then.
    useStartFonts(options.fonts);
    // The start's threads are over.
    environment.giveBack();
    QApplication::setApplicationName(rt::kApplicationTitle);
    // Lets desktops match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cromivo"));
    // After the fonts: it registers their substitutes.
    applyFixedLook();
}

int Toolkit::exec() { return QApplication::exec(); }

} // namespace toolkit
