#include "runtime/toolkit.h"

#include "runtime/fonts.h"
#include "runtime/look.h"
#include "runtime/runtime.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace rt {

namespace {

// What the toolkit prints while its application object starts is held back:
// if the start fails, one line of ours says why instead; if it succeeds, the
// messages go out as they would have.
struct HeldMessage
{
    QtMsgType type;
    const char* category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// The displays the platform plugins were to open, as a phrase for the
// message. With no platform named, Qt tries Wayland first when a Wayland
// display is named, then X.
QByteArray displaysNamed()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").split(';').first();
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray waylandPhrase = "Wayland display \"" + (wayland.isEmpty() ? QByteArray("wayland-0") : wayland) + '"';
    const QByteArray xPhrase = x.isEmpty() ? QByteArray("display: DISPLAY is not set") : "display \"" + x + '"';
    if (platform.startsWith("wayland"))
        return waylandPhrase;
    if (platform.isEmpty() && !wayland.isEmpty())
        return waylandPhrase + " or " + xPhrase;
    return xPhrase;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal error of the start is a platform that cannot start,
        // which is a display that cannot be reached. The toolkit would abort.
        std::fprintf(stderr, "cromivo: cannot open %s\n", displaysNamed().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.category, text});
}

void releaseMessages()
{
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages)
        previousHandler(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
}

} // namespace

Toolkit::Toolkit(const char* programPath, const std::function<void()>& beside) : m_argv{const_cast<char*>(programPath), nullptr}
{
    // Loading the font configuration needs no Qt at all: it runs beside the
    // application object's start.
    preloadFontConfiguration();
    QGuiApplication::setDesktopSettingsAware(false);
    previousHandler = qInstallMessageHandler(holdMessage);
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
    releaseMessages();
    if (beside)
        beside();
    QApplication::setApplicationName(kApplicationTitle);
    // Lets desktops match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cromivo"));
    applyFixedLook();
}

Toolkit::~Toolkit() = default;

int Toolkit::exec() { return QApplication::exec(); }

} // namespace rt
