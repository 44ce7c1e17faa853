// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The X side of the driver: its own Xvfb server, a connection to it, real
// input through XTest, screenshots read back from the server, the windows
// on the screen and the pointer's image through XFixes.

#include "util.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb
{
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::string describe(Rgb c);

// A rectangle of the screen as the server returned it. Pixels are reached in
// screen coordinates.
class Shot
{
public:
    Shot() = default;
    Shot(int left, int top, int width, int height, std::vector<std::uint32_t> pixels);

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const
    {
        return x >= m_left && y >= m_top && x < m_left + m_width && y < m_top + m_height;
    }
    Rgb at(int x, int y) const;
    // Whether every pixel of the given screen rectangle equals that of other.
    bool sameAs(const Shot& other, int x, int y, int width, int height) const;

    // Writes the shot as a PNG picture (through ImageMagick).
    void savePng(const std::string& path) const;

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::vector<std::uint32_t> m_pixels; // 0xRRGGBB
};

// An Xvfb server of our own on a display number nobody uses.
class XServer
{
public:
    explicit XServer(int width = 1280, int height = 1024);
    ~XServer();
    const std::string& display() const { return m_display; }

private:
    std::unique_ptr<Child> m_process;
    std::string m_display;
    std::string m_log;
};

struct CursorImage
{
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<std::uint32_t> argb;
};

struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
};

// One connection to the server: the driver's eyes and hands.
class XClient
{
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    ::Display* display() const { return m_dpy; }
    Window root() const { return m_root; }
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }

    // A screenshot of a screen rectangle (clipped to the screen).
    Shot grab(int x, int y, int width, int height);
    Shot grabScreen() { return grab(0, 0, m_screenWidth, m_screenHeight); }

    // Real input, in screen coordinates.
    void moveTo(int x, int y);
    void button(unsigned number, bool down);
    void key(KeySym symbol, bool down);
    // Presses and releases a key, with the given modifier keys held.
    void tap(KeySym symbol, const std::vector<KeySym>& modifiers = {});
    // Types text (UTF-8) key by key, with Shift where a character needs it.
    void type(const std::string& text);
    // Input events sent so far: motions, button and key presses and releases.
    long inputEvents() const { return m_inputEvents; }

    // Mapped top-level windows of that title, leaving out those that bypass
    // window management (menus, tooltips) and the one-pixel ones.
    std::vector<Window> windowsTitled(const std::string& title);
    std::optional<Window> windowTitled(const std::string& title);
    // Whether a menu (a window that bypasses window management) is open.
    bool menuShown();
    std::string titleOf(Window window);
    // Where a window's inside is on the screen; nothing once it is gone.
    std::optional<Geometry> geometryOf(Window window);

    void focus(Window window);
    Window focused();

    // Asks the window to close, as a window manager's close button does.
    void requestClose(Window window);
    // Tells the window that its top left pixel was exposed, as the server
    // does when something that covered it goes away, and waits until the
    // server reports that the client put that pixel, alone, on the screen
    // again. True when that comes within the timeout; false at once when
    // giveUp says so.
    //
    // A toolkit hands an exposure to the window in turn with input: after
    // every event the server sent the client before, the input it is busy
    // with too. Once the pixel is painted, the client has handled all of
    // them, up to a modal loop it has entered for one of them, such as a
    // message box's, which then is on the screen; and an exposure is painted
    // together with all that is due, so the screen shows what they changed.
    // A paint of more than the pixel does not count: the client may have
    // made it of its own, before it came to the exposure. A ping
    // (_NET_WM_PING) says less: the toolkit answers it as soon as it reads
    // it, and reads on while events come, before it hands any input over.
    bool exposureRepainted(Window window, double timeout = kPatience, const std::function<bool()>& giveUp = {});

    CursorImage cursor();

private:
    // Sends a WM_PROTOCOLS client message of the given protocol to a window.
    void sendProtocol(Window window, Atom protocol, long token = 0);
    KeyCode keycodeFor(KeySym symbol, bool& shift);
    // Gives each of the symbols that the keyboard map lacks a key nobody
    // uses, as a user with a richer layout would have it, each a key of its
    // own; those given before are taken back.
    void giveKeys(const std::vector<KeySym>& symbols);
    void drainEvents();

    ::Display* m_dpy = nullptr;
    Window m_root = 0;
    int m_screenWidth = 0, m_screenHeight = 0;
    long m_inputEvents = 0;
    int m_damageEvent = 0;
    Atom m_protocols = 0, m_delete = 0;
    std::vector<KeyCode> m_spare;        // the keys the keyboard map leaves empty
    std::map<KeySym, KeyCode> m_given;   // symbols given a spare key
};

} // namespace e2e
