#include "runtime/toolkit.h"

#include "runtime/accessbus.h"
#include "runtime/fonts.h"
#include "runtime/look.h"
#include "runtime/runtime.h"
#include "runtime/sidethread.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt {

namespace {

// What the toolkit prints while its application object starts is held back:
// if the start fails, one line of ours says why instead; if it succeeds, the
// messages go out as they would have, and so do all later ones, but for the
// notices about the runtime directory.
struct HeldMessage
{
    QtMsgType type;
    const char* category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// Why the platform could not start, in one line, from what the toolkit said
// on the way: the displays it could not reach, named, or else its own word.
QByteArray whyNoPlatform(const QString& fatal)
{
    bool x = false, wayland = false;
    QString plugin;
    for (const HeldMessage& m : held) {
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

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard lock(heldLock);
    if (type == QtFatalMsg) {
        // A fatal error of the start is a platform that cannot start; the
        // toolkit would abort. One line says why, and the program ends.
        std::fprintf(stderr, "cromivo: %s\n", whyNoPlatform(text).constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.category, text});
}

// Qt's notices about the session's runtime directory: unset (a root shell,
// a start outside a login session), another user's (su from a desktop),
// wrong permissions. Qt looks there only to see whether the program runs in
// a Flatpak sandbox, and the game keeps nothing there: the notice would
// come at every start and tell a player nothing.
bool isRuntimeDirectoryNotice(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: "))
           && (text.contains(QLatin1String("XDG_RUNTIME_DIR")) || text.contains(QLatin1String("runtime directory")));
}

// Every message from the start on, but those notices.
void passMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!isRuntimeDirectoryNotice(type, text))
        previousHandler(type, context, text);
}

void releaseMessages()
{
    qInstallMessageHandler(passMessage);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages)
        passMessage(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
}

// Without an address in DBUS_SESSION_BUS_ADDRESS, libdbus uses the bus of
// the user's session in XDG_RUNTIME_DIR, and failing that starts a bus of
// its own for the display, which outlives the program. The last step is
// ruled out by an address that connects nowhere. Runs before any thread is
// started: it changes the environment.
void startNoSessionBus()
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

} // namespace

Toolkit::Toolkit(const char* programPath, StartFonts fonts, std::function<void()> besideStart)
    : m_argv{const_cast<char*>(programPath), nullptr}
{
    startNoSessionBus();
    // Gathering the window's fonts needs no Qt at all, and connecting to the
    // session bus and asking it for the accessibility bus need no
    // application object: they run beside its start. Qt takes the first
    // thread that asks it anything for the main thread, so this one asks
    // first.
    if (fonts == StartFonts::Window)
        prepareWindowFonts();
    QThread::currentThread();
    AccessibilityBus accessibilityBus;
    SideThread bus([&accessibilityBus, &besideStart] {
        QDBusConnection::sessionBus();
        accessibilityBus = askForAccessibilityBus();
        if (besideStart)
            besideStart();
    });
    QGuiApplication::setDesktopSettingsAware(false);
    previousHandler = qInstallMessageHandler(holdMessage);
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
    releaseMessages();
    // Before any control: a control's first property would make the
    // accessibility bridge, which asks for itself.
    bus.join();
    handBridgeAccessibilityBus(accessibilityBus);
    // Before the first text: the toolkit reads its fonts from fontconfig then.
    useStartFonts(fonts);
    QApplication::setApplicationName(kApplicationTitle);
    // Lets desktops match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cromivo"));
    applyFixedLook();
}

int Toolkit::exec() { return QApplication::exec(); }

} // namespace rt
