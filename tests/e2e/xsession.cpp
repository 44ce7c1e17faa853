// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xsession.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace e2e {

// Gives the tests an X display of their own and the means to act on it and look at it. XServer
// starts Xvfb and owns its process; XClient connects to it, sends input through XTest, finds
// windows, and copies screen areas into Shot objects that need no connection afterwards. Input
// calls return without waiting for the program under test, so its reaction has to be polled for.
// Typing shares m_spare and m_given, the unused keys and the symbols now on them. The server must
// outlive the client, whose destructor still talks to it.
std::string describe(Rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// ---------------------------------------------------------------- Shot

Shot::Shot(int left, int top, int width, int height, std::vector<std::uint32_t> pixels)
    : m_left(left), m_top(top), m_width(width), m_height(height), m_pixels(std::move(pixels))
{
}

Rgb Shot::at(int x, int y) const
{
    if (!contains(x, y)) // the message only when it is needed: this runs for every pixel compared
        fail("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is outside the screenshot");
    // Callers use screen coordinates and the shot subtracts its corner. In a shot 200 wide with
    // its corner at (100, 50), the pixel (103, 52) is number 2 * 200 + 3 = 403.
    const std::uint32_t p = m_pixels[static_cast<std::size_t>((y - m_top) * m_width + (x - m_left))];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// The rectangle is in screen coordinates, so the two shots may have different corners, but both
// must cover it up to the first difference: at fails outside a shot.
bool Shot::sameAs(const Shot& other, int x, int y, int width, int height) const
{
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i)
            if (!(at(i, j) == other.at(i, j)))
                return false;
    return true;
}

void Shot::savePng(const std::string& path) const
{
    const std::string ppm = path + ".ppm";
    {
        // The inner block closes the stream, and so flushes it, before ImageMagick opens the file.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << m_width << " " << m_height << "\n255\n";
        for (std::uint32_t p : m_pixels) {
            const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
            out.write(rgb, 3);
        }
        expect(bool(out), "cannot write " + ppm);
    }
    runAndRead({"/usr/bin/convert", ppm, path});
    std::remove(ppm.c_str());
}

// ---------------------------------------------------------------- XServer

namespace {

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The pid written in a server's lock file, or -1.
long lockOwner(int number)
{
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = -1;
    lock >> pid;
    // A missing file, or one without a number in it, leaves the stream failed and gives -1, which
    // is no process's pid.
    return lock ? pid : -1;
}

std::string tail(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    return s.size() > 2000 ? s.substr(s.size() - 2000) : s;
}

} // namespace

XServer::XServer(int width, int height)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Derived from the pid so that drivers running side by side seldom try the same numbers. Pid
    // 12345 leaves 445, so displays 545 to 604 are tried in turn.
    const int first = 100 + static_cast<int>(getpid() % 700);
    std::string lastLog;
    for (int number = first; number < first + 60; ++number) {
        const std::string n = std::to_string(number);
        // Either file marks the number as taken, even when the server that made it is gone.
        if (exists("/tmp/.X" + n + "-lock") || exists("/tmp/.X11-unix/X" + n))
            continue;
        m_log = "/tmp/cromivo-e2e-xvfb-" + std::to_string(getpid()) + "-" + n + ".log";
        // No auto-repeat (-r): a key that a loaded machine releases late is
        // still one key.
        auto server = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/Xvfb", ":" + n, "-noreset", "-nolisten", "tcp", "-r", "-screen", "0", screen},
            std::vector<std::string>{}, m_log, SIGTERM); // on SIGTERM it removes its lock file
        // Ready when it takes connections and the lock is its own: another
        // driver may have started a server on the same number just now.
        const auto start = std::chrono::steady_clock::now();
        bool ours = false;
        while (server->running() && secondsSince(start) < kPatience) {
            if (::Display* probe = XOpenDisplay((":" + n).c_str())) {
                XCloseDisplay(probe);
                // A connection proves only that some server answers at this number. If the lock
                // names another process, our server lost the race, and the next number is tried.
                ours = lockOwner(number) == server->pid();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ours) {
            // The server becomes a member only now that it is known to be ours. On every other
            // path it stays local and is ended, and its log is read before it is deleted.
            m_process = std::move(server);
            m_display = ":" + n;
            return;
        }
        server->terminate();
        lastLog = tail(m_log);
        std::remove(m_log.c_str());
    }
    fail("could not start Xvfb on any free display; its last words:\n" + lastLog);
}

XServer::~XServer()
{
    // Asks with SIGTERM first, because the SIGKILL of Child's destructor would leave the lock file
    // behind and the number blocked for later runs. The log goes last, once nothing writes to it.
    if (m_process)
        m_process->terminate();
    std::remove(m_log.c_str());
}

// ---------------------------------------------------------------- XClient

namespace {

// Windows come and go while the driver looks at them; a request about one
// that has just gone is not an error of the test.
int tolerateErrors(::Display*, XErrorEvent*) { return 0; }

} // namespace

XClient::XClient(const std::string& display)
{
    m_dpy = XOpenDisplay(display.c_str());
    expect(m_dpy != nullptr, "cannot connect to the X server " + display);
    // The handler applies to the whole process. Xlib's default one would end the driver at the
    // first failed request; with this one, a failure shows only in the return values of the calls
    // that have one.
    XSetErrorHandler(tolerateErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    expect(XTestQueryExtension(m_dpy, &event, &error, &major, &minor), "the X server has no XTest extension");
    expect(XFixesQueryExtension(m_dpy, &event, &error), "the X server has no XFixes extension");
    // Keeps the number of the extension's first event, which the server assigns; exposureRepainted
    // needs it to recognise damage events.
    expect(XDamageQueryExtension(m_dpy, &m_damageEvent, &error), "the X server has no DAMAGE extension");
    int fixesMajor = 4, fixesMinor = 0;
    XFixesQueryVersion(m_dpy, &fixesMajor, &fixesMinor);
    m_root = DefaultRootWindow(m_dpy);
    m_screenWidth = DisplayWidth(m_dpy, DefaultScreen(m_dpy));
    m_screenHeight = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
    m_protocols = XInternAtom(m_dpy, "WM_PROTOCOLS", False);
    m_delete = XInternAtom(m_dpy, "WM_DELETE_WINDOW", False);
    XSync(m_dpy, False);
}

XClient::~XClient()
{
    // Empties the borrowed keys again, so the next client of the same server finds them unused.
    for (const auto& [symbol, code] : m_given) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_dpy, code, 1, &none, 1);
    }
    XCloseDisplay(m_dpy);
}

Shot XClient::grab(int x, int y, int width, int height)
{
    // XGetImage fails for a rectangle that reaches beyond the screen, so it is cut to fit. On a
    // screen 800 wide, x = 790 with a width of 20 yields 10 columns. The Shot records the cut
    // corner, so its coordinates stay those of the screen.
    const int left = std::clamp(x, 0, m_screenWidth);
    const int top = std::clamp(y, 0, m_screenHeight);
    const int right = std::clamp(x + width, 0, m_screenWidth);
    const int bottom = std::clamp(y + height, 0, m_screenHeight);
    expect(right > left && bottom > top, "screenshot of an empty rectangle");
    const unsigned w = static_cast<unsigned>(right - left), h = static_cast<unsigned>(bottom - top);
    XImage* image = XGetImage(m_dpy, m_root, left, top, w, h, AllPlanes, ZPixmap);
    expect(image != nullptr, "XGetImage of the root window failed");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // This layout already holds 0xRRGGBB in each word, so the rows can be read directly; any other
    // layout takes the slower way through XGetPixel.
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                       image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (unsigned j = 0; j < h; ++j) {
        for (unsigned i = 0; i < w; ++i) {
            std::uint32_t p;
            if (plain) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + j * static_cast<unsigned>(image->bytes_per_line));
                p = row[i] & 0xFFFFFF;
            } else {
                const unsigned long v = XGetPixel(image, static_cast<int>(i), static_cast<int>(j));
                // Moves a channel down to bit 0 and stretches it to 0..255. The mask 0xF800 gives
                // a shift of 11 and a mask of 31, so the value 31 becomes 255 and 16 becomes 131.
                // An empty mask gives 0 without dividing by zero.
                auto channel = [v](unsigned long mask) {
                    int shift = 0;
                    while (mask && !(mask & 1)) {
                        mask >>= 1;
                        ++shift;
                    }
                    return static_cast<std::uint32_t>(((v >> shift) & mask) * 255 / (mask ? mask : 1));
                };
                p = channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
            }
            pixels[static_cast<std::size_t>(j) * w + i] = p;
        }
    }
    XDestroyImage(image);
    return Shot(left, top, static_cast<int>(w), static_cast<int>(h), std::move(pixels));
}

void XClient::moveTo(int x, int y)
{
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    // Without the flush the event would wait in Xlib's buffer until some later call sent it.
    XFlush(m_dpy);
    ++m_inputEvents;
}

void XClient::button(unsigned number, bool down)
{
    XTestFakeButtonEvent(m_dpy, number, down ? True : False, CurrentTime);
    XFlush(m_dpy);
    ++m_inputEvents;
}

void XClient::key(KeySym symbol, bool down)
{
    bool shift = false;
    // The answer about Shift is not used: this presses the bare key, and it is tap that holds
    // Shift for a symbol that needs it.
    const KeyCode code = keycodeFor(symbol, shift);
    XTestFakeKeyEvent(m_dpy, code, down ? True : False, CurrentTime);
    XFlush(m_dpy);
    ++m_inputEvents;
}

KeyCode XClient::keycodeFor(KeySym symbol, bool& shift)
{
    shift = false;
    // Borrowed keys come first, then the normal keyboard, and only then is a key borrowed. That
    // last step goes through giveKeys, which replaces the whole set in m_given, so keycodes looked
    // up earlier for other borrowed symbols may no longer hold.
    if (const auto given = m_given.find(symbol); given != m_given.end())
        return given->second;
    const KeyCode code = XKeysymToKeycode(m_dpy, symbol);
    // Xlib answers from its own copy of the keyboard map, which may still show a spare key with a
    // symbol it carried earlier. Codes from m_spare are therefore not taken as real keys.
    if (code != 0 && std::find(m_spare.begin(), m_spare.end(), code) == m_spare.end()) {
        // For 'A' the plain level holds 'a' and the shifted one 'A', so Shift is needed; for 'a'
        // the plain level already matches.
        shift = XkbKeycodeToKeysym(m_dpy, code, 0, 0) != symbol && XkbKeycodeToKeysym(m_dpy, code, 0, 1) == symbol;
        return code;
    }
    giveKeys({symbol});
    return m_given.at(symbol);
}

void XClient::giveKeys(const std::vector<KeySym>& symbols)
{
    // The keys the keyboard map leaves empty, found once.
    if (m_spare.empty()) {
        int low = 0, high = 0, perCode = 0;
        XDisplayKeycodes(m_dpy, &low, &high);
        KeySym* map = XGetKeyboardMapping(m_dpy, static_cast<KeyCode>(low), high - low + 1, &perCode);
        for (int k = high; k >= low; --k) {
            bool empty = true;
            // The map is one flat array with perCode symbols for each key. With low = 8 and
            // perCode = 7, the entries of key 10 start at 14.
            for (int l = 0; l < perCode; ++l)
                empty = empty && map[(k - low) * perCode + l] == NoSymbol;
            if (empty)
                m_spare.push_back(static_cast<KeyCode>(k));
        }
        XFree(map);
    }
    std::map<KeySym, KeyCode> given;
    for (KeySym symbol : symbols) {
        const KeyCode code = XKeysymToKeycode(m_dpy, symbol);
        const bool onKeyboard = code != 0 && std::find(m_spare.begin(), m_spare.end(), code) == m_spare.end();
        // A symbol on the real keyboard needs no borrowed key, and a repeated one shares the key
        // it got the first time.
        if (onKeyboard || given.count(symbol))
            continue;
        expect(given.size() < m_spare.size(), "no free key to type keysym " + std::to_string(symbol));
        // The size before the insertion is the index of the next unused spare key. Each call
        // starts again from the first, so keys of the previous call are overwritten, and a symbol
        // may move to another key.
        const KeyCode spare = m_spare[given.size()];
        // The symbol sits on both levels, so it comes out the same with Shift held.
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(m_dpy, spare, 2, both, 1);
        given[symbol] = spare;
    }
    // Empties keys lent by the previous call that got no new symbol. Those in use again already
    // carry one and must be left alone.
    for (const auto& [symbol, code] : m_given)
        if (std::none_of(given.begin(), given.end(), [code = code](const auto& g) { return g.second == code; })) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(m_dpy, code, 1, &none, 1);
        }
    m_given = std::move(given);
    // Waits until the server has handled the new map, so the next key event finds it in place.
    XSync(m_dpy, False);
}

void XClient::tap(KeySym symbol, const std::vector<KeySym>& modifiers)
{
    bool shift = false;
    const KeyCode code = keycodeFor(symbol, shift);
    std::vector<KeySym> held = modifiers;
    // Left Shift is added only if the caller does not hold it already, or it would be pressed and
    // released twice.
    if (shift && std::find(held.begin(), held.end(), XK_Shift_L) == held.end())
        held.push_back(XK_Shift_L);
    for (KeySym m : held)
        key(m, true);
    XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    // key counts its own events, while these two are sent directly. A tap with one modifier adds 4
    // in all.
    m_inputEvents += 2;
    // Released in the reverse order: with Control and Shift around X, Shift goes up before
    // Control.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        key(*it, false);
    XFlush(m_dpy);
}

void XClient::type(const std::string& text)
{
    std::vector<KeySym> symbols;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 sequence tells its length, and the mask keeps its payload
        // bits. For the bytes C3 A9 the length is 2 and the mask 0x1F, leaving 3; the second byte
        // adds 0x29, which makes 0xE9. A sequence cut off by the end of the text is not read past
        // it.
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        // Keysyms below 0x100 equal the Latin-1 code points, and others are the code point with
        // 0x01000000 added: U+20AC becomes 0x010020AC.
        symbols.push_back(cp == '\n' ? XK_Return : cp < 0x100 ? cp : 0x01000000 | cp);
    }
    // Every character the keyboard map lacks gets a key of its own before
    // the first is typed: a map changed between two keys would reach the
    // program only after both, and both would read as the last character.
    // The program takes a moment to read the changed map.
    giveKeys(symbols);
    if (!m_given.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (KeySym symbol : symbols)
        tap(symbol);
}

std::string XClient::titleOf(Window window)
{
    // Gives nothing when the property is absent or not made of bytes. The limit of 1024 counts
    // units of four bytes, so at most 4096 bytes of a title are read.
    auto read = [&](Atom property) -> std::optional<std::string> {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_dpy, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) != Success || !data)
            return std::nullopt;
        std::string text(reinterpret_cast<char*>(data), count);
        XFree(data);
        return format == 8 ? std::optional(text) : std::nullopt;
    };
    // The EWMH name is preferred and the older WM_NAME is the fallback; a window with neither has
    // the empty title.
    if (auto name = read(XInternAtom(m_dpy, "_NET_WM_NAME", False)))
        return *name;
    return read(XA_WM_NAME).value_or("");
}

std::vector<Window> XClient::windowsTitled(const std::string& title)
{
    std::vector<Window> found;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Only direct children of the root are looked at, so a window that a window manager has put
    // inside a frame would not be found by its own title.
    if (!XQueryTree(m_dpy, m_root, &rootReturn, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        // Menus, tooltips and drag pictures bypass window management; they
        // are not windows of their own in the player's eyes.
        if (!XGetWindowAttributes(m_dpy, children[i], &a) || a.map_state != IsViewable || a.override_redirect ||
            a.width <= 1 || a.height <= 1)
            continue;
        if (titleOf(children[i]) == title)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

bool XClient::menuShown()
{
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_dpy, m_root, &rootReturn, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes a;
        // Looks for the very windows that windowsTitled passes over, so a visible tooltip or drag
        // picture counts here as well as a menu.
        shown = XGetWindowAttributes(m_dpy, children[i], &a) && a.map_state == IsViewable && a.override_redirect &&
                a.width > 1 && a.height > 1;
    }
    if (children)
        XFree(children);
    return shown;
}

std::optional<Window> XClient::windowTitled(const std::string& title)
{
    const auto all = windowsTitled(title);
    if (all.empty())
        return std::nullopt;
    // XQueryTree lists windows from the bottom of the stack up, so among several with the same
    // title this is the lowest.
    return all.front();
}

std::optional<Geometry> XClient::geometryOf(Window window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_dpy, window, &a) || a.map_state != IsViewable)
        return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent. Translating the window's own origin
    // gives screen coordinates, which grab and moveTo take.
    if (!XTranslateCoordinates(m_dpy, window, m_root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return Geometry{x, y, a.width, a.height};
}

void XClient::focus(Window window)
{
    // The server refuses the focus to a window that is not viewable, and that error is swallowed
    // by tolerateErrors; focused tells whether it worked.
    XSetInputFocus(m_dpy, window, RevertToParent, CurrentTime);
    XSync(m_dpy, False);
}

Window XClient::focused()
{
    Window window = 0;
    int revert = 0;
    // Besides a window this may yield None or PointerRoot, which name no window.
    XGetInputFocus(m_dpy, &window, &revert);
    return window;
}

void XClient::drainEvents()
{
    while (XPending(m_dpy)) {
        XEvent event;
        XNextEvent(m_dpy, &event);
        // Refreshing brings Xlib's copy of the keyboard map up to date for keycodeFor and
        // giveKeys; events of other types are dropped.
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }
}

// Only asks, as a window manager's close button would: the program may answer with a question or
// stay open.
void XClient::requestClose(Window window) { sendProtocol(window, m_delete); }

bool XClient::exposureRepainted(Window window, double timeout, const std::function<bool()>& giveUp)
{
    // Old events are cleared first, so that the loop below starts with an empty queue.
    drainEvents();
    // Every drawing into the window from now on, each rectangle as it comes.
    const Damage damage = XDamageCreate(m_dpy, window, XDamageReportRawRectangles);
    const auto expose = [&] {
        XEvent event{};
        event.xexpose.type = Expose;
        event.xexpose.window = window;
        event.xexpose.x = 0;
        event.xexpose.y = 0;
        event.xexpose.width = 1;
        event.xexpose.height = 1;
        event.xexpose.count = 0;
        XSendEvent(m_dpy, window, False, ExposureMask, &event);
        XFlush(m_dpy);
    };
    expose();
    // Only the pixel itself, put on the screen alone, is the answer: the
    // toolkit puts back just what was exposed when nothing else is due. A
    // larger paint over it may be one the game made of its own, for input
    // it had not all handled yet; or it may have taken the exposure in with
    // other changes. The pixel is exposed again then, until it comes alone.
    bool painted = false;
    const auto start = std::chrono::steady_clock::now();
    while (!painted && secondsSince(start) < timeout) {
        // However many larger paints one round brings, the pixel is exposed again only once.
        bool again = false;
        while (!painted && XPending(m_dpy)) {
            XEvent reply;
            XNextEvent(m_dpy, &reply);
            if (reply.type == MappingNotify)
                XRefreshKeyboardMapping(&reply.xmapping);
            if (reply.type == m_damageEvent + XDamageNotify) {
                const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(reply);
                // The area is relative to the window, so a paint that covers the pixel has to
                // start at (0, 0); others say nothing about it.
                if (notify.damage != damage || notify.area.x != 0 || notify.area.y != 0)
                    continue;
                if (notify.area.width == 1 && notify.area.height == 1)
                    painted = true;
                else
                    again = true;
            }
        }
        // The queue is emptied before giveUp is asked, so an answer that has already arrived wins
        // over giving up.
        if (painted || (giveUp && giveUp()))
            break;
        if (again)
            expose();
        // Sleeps until the server sends something, but at most 10 ms, so that timeout and giveUp
        // are looked at regularly.
        pollfd fd{ConnectionNumber(m_dpy), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    // Gone with the window, if it is gone: an error then, which is ignored.
    XDamageDestroy(m_dpy, damage);
    XFlush(m_dpy);
    return painted;
}

void XClient::sendProtocol(Window window, Atom protocol, long token)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = static_cast<long>(window);
    event.xclient.data.l[3] = token;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(m_dpy, window, False, NoEventMask, &event);
    XFlush(m_dpy);
}

CursorImage XClient::cursor()
{
    CursorImage result;
    XFixesCursorImage* image = XFixesGetCursorImage(m_dpy);
    if (!image)
        return result;
    result.width = image->width;
    result.height = image->height;
    result.xhot = image->xhot;
    result.yhot = image->yhot;
    const std::size_t n = static_cast<std::size_t>(image->width) * image->height;
    result.argb.resize(n);
    // Xlib stores each 32-bit ARGB pixel in an unsigned long, which has 64 bits on many systems,
    // so the values are converted one by one rather than copied as a block.
    for (std::size_t i = 0; i < n; ++i)
        result.argb[i] = static_cast<std::uint32_t>(image->pixels[i]);
    XFree(image);
    return result;
}

} // namespace e2e
