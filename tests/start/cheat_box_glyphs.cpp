// Text typed into the cheat box in other scripts looks exactly as it does
// when the system's whole font configuration is there from the start.
//
// Usage: cheat_box_glyphs GAME REFERENCE
// Both programs run on an Xvfb server of this test's own. The same texts are
// typed into the cheat box of each with XTest keys; the focus then moves on,
// so that no caret shows, and the box is read back from the screen. Each
// text must give the same pixels in both, and show something.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The text is UTF-8 and is typed one code point at a time. The script's name also goes into the
// names of the pictures saved on a difference.
struct Sample
{
    const char* script;
    const char* text; // short enough for the box
};
// The order ties the samples to the pictures: sample i is picture i + 1 in what typeSamples
// returns, as picture 0 is the empty box.
const Sample kSamples[] = {
    {"Greek", "Καλημέρα"}, {"Cyrillic", "Привет"}, {"Hebrew", "שלום"},
    {"Arabic", "مرحبا"},   {"Chinese", "你好世界"}, {"mixed", "aβд你مر"},
};

// The cheat box in the window, in pixels: 360, 5760, 1815, 408 twips.
constexpr int kBoxX = 30, kBoxY = 480, kBoxWidth = 151, kBoxHeight = 34;

// What this test started: ended when it fails.
pid_t g_xvfb = -1, g_program = -1;

// Ends the test from any depth. _Exit runs no destructors, so ~Xvfb does not get its turn and the
// processes have to be killed here through the globals.
[[noreturn]] void fail(const std::string& why)
{
    // The check for a positive pid is essential: kill with -1, the value for "none", would signal
    // every process this user may signal.
    for (pid_t pid : {g_program, g_xvfb})
        if (pid > 0)
            kill(pid, SIGKILL);
    std::printf("FAILED: %s\n", why.c_str());
    // _Exit does not flush stdio, so without this the message could be lost.
    std::fflush(stdout);
    std::_Exit(1);
}

// Expects well-formed UTF-8. The first byte gives the length and, masked, the top bits; each
// further byte adds six. For U+039A, bytes CE 9A: the length is 2, the mask 1F leaves 0E, and 0E
// shifted by six with 1A added gives 39A.
std::vector<char32_t> codePoints(const char* utf8)
{
    std::vector<char32_t> out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        const int length = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? *p : *p & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            c = c << 6 | (p[k] & 0x3F);
        out.push_back(c);
        p += length;
    }
    return out;
}

// Whether a font of the system's configuration draws the character.
bool systemHas(char32_t c)
{
    // Loads the system's configuration afresh, so the answer does not depend on a current
    // configuration in this process.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    // A pattern with nothing but this character set matches the fonts that cover it. The family is
    // asked for only because a list needs some property to return.
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, family);
    const bool has = fonts && fonts->nfont > 0;
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return has;
}

// An Xvfb server on a display number nobody uses: it is ours once it takes
// connections and its lock file names it, for another test may have taken
// the same number a moment before.
class Xvfb
{
public:
    Xvfb()
    {
        // Starting from the pid keeps tests that run side by side apart: pid 12345 gives 545, and
        // 545 to 604 are tried.
        const int first = 100 + static_cast<int>(getpid() % 700);
        for (int number = first; number < first + 60; ++number) {
            const std::string n = std::to_string(number);
            if (access(("/tmp/.X" + n + "-lock").c_str(), F_OK) == 0 ||
                access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) == 0)
                continue;
            m_pid = fork();
            // The child becomes the server. _exit is reached only if execlp fails, and the parent
            // then sees the child end and stops waiting for it.
            if (m_pid == 0) {
                freopen("/dev/null", "w", stdout);
                freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", (":" + n).c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       "-noreset", static_cast<char*>(nullptr));
                _exit(127);
            }
            g_xvfb = m_pid;
            // Waits up to 250 times 20 ms, about 5 seconds, and stops early if the server ends by
            // itself.
            for (int tries = 0; tries < 250 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++tries) {
                if (Display* probe = XOpenDisplay((":" + n).c_str())) {
                    XCloseDisplay(probe);
                    // A connection alone proves little, as another server may have answered on
                    // this number. The lock file holds the pid of the server that owns it.
                    if (lockOwner(n) == m_pid) {
                        m_display = ":" + n;
                        return;
                    }
                    break;
                }
                std::this_thread::sleep_for(20ms);
            }
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            g_xvfb = -1;
        }
        fail("could not start Xvfb on any free display");
    }
    ~Xvfb()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& display() const { return m_display; }

private:
    // A missing or empty lock file gives 0, which is never the pid of a child.
    static pid_t lockOwner(const std::string& n)
    {
        char text[32] = {};
        if (FILE* f = std::fopen(("/tmp/.X" + n + "-lock").c_str(), "r")) {
            const std::size_t got = std::fread(text, 1, sizeof text - 1, f);
            std::fclose(f);
            text[got] = 0;
        }
        return static_cast<pid_t>(std::atoi(text));
    }

    pid_t m_pid = -1;
    std::string m_display;
};

// Keyboard, mouse and camera of the test: input goes in through XTest and pictures come from the
// root window. Before type(), mapCharacters() must have run with the same text, or m_keys.at()
// throws.
class XScreen
{
public:
    explicit XScreen(const std::string& display)
    {
        m_dpy = XOpenDisplay(display.c_str());
        if (!m_dpy)
            fail("cannot open " + display);
        m_root = DefaultRootWindow(m_dpy);
    }
    ~XScreen() { XCloseDisplay(m_dpy); }

    // Gives every character of a text a key of its own, on keys that the
    // keyboard map leaves empty, so that the map does not change while the
    // text is typed.
    void mapCharacters(const char* text)
    {
        // Looked up once only. After the first text these keys are no longer empty, but they stay
        // ours and are given new characters for each text.
        if (m_free.empty()) {
            int low = 0, high = 0, perCode = 0;
            XDisplayKeycodes(m_dpy, &low, &high);
            KeySym* map = XGetKeyboardMapping(m_dpy, static_cast<KeyCode>(low), high - low + 1, &perCode);
            // The map is one flat array with perCode symbols for each key. With low 8 and perCode
            // 7, key 10 has entries 14 to 20. A key is free only if all of its entries are empty.
            for (int k = high; k >= low; --k) {
                bool empty = true;
                for (int l = 0; l < perCode; ++l)
                    empty = empty && map[(k - low) * perCode + l] == NoSymbol;
                if (empty)
                    m_free.push_back(static_cast<KeyCode>(k));
            }
            XFree(map);
        }
        m_keys.clear();
        std::size_t next = 0;
        for (char32_t c : codePoints(text)) {
            // A repeated letter shares its key: the Greek sample has eight letters and needs seven
            // keys.
            if (m_keys.count(c))
                continue;
            if (next == m_free.size())
                fail("no free key for every character of " + std::string(text));
            // X writes a Unicode character as a keysym by adding 0x01000000, so U+039A becomes
            // 0x0100039A. Both shift levels get the same one.
            KeySym symbols[2] = {0x01000000 | c, 0x01000000 | c};
            XChangeKeyboardMapping(m_dpy, m_free[next], 2, symbols, 1);
            m_keys[c] = m_free[next++];
        }
        XSync(m_dpy, False);
        // Gives the program time to take in the new map before the first key arrives.
        std::this_thread::sleep_for(100ms);
    }

    // The modifier goes down before the key and up after it. 0 means none, as X keycodes start at
    // 8.
    void tap(KeyCode code, KeyCode modifier = 0)
    {
        if (modifier)
            XTestFakeKeyEvent(m_dpy, modifier, True, CurrentTime);
        XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
        if (modifier)
            XTestFakeKeyEvent(m_dpy, modifier, False, CurrentTime);
        XSync(m_dpy, False);
        std::this_thread::sleep_for(15ms);
    }
    void tapSymbol(KeySym symbol, KeySym modifier = 0)
    {
        // Ordinary keys are still found here, because mapCharacters changes only keys that were
        // empty.
        tap(XKeysymToKeycode(m_dpy, symbol), modifier ? XKeysymToKeycode(m_dpy, modifier) : 0);
    }
    void type(const char* text)
    {
        for (char32_t c : codePoints(text))
            tap(m_keys.at(c));
    }
    void click(int x, int y)
    {
        XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
        XSync(m_dpy, False);
    }
    // The far corner of the 1024x768 screen, so that no hover effect gets into the picture. The
    // request goes out at the latest with the round trip of the next grab().
    void moveAway() { XTestFakeMotionEvent(m_dpy, -1, 1023, 767, CurrentTime); }

    // The mapped top-level window of the process, and where its inside is.
    std::optional<std::pair<int, int>> windowOf(pid_t pid)
    {
        // No window manager runs on this server, so a program's top-level windows are direct
        // children of the root.
        const Atom pidAtom = XInternAtom(m_dpy, "_NET_WM_PID", False);
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::optional<std::pair<int, int>> found;
        if (!XQueryTree(m_dpy, m_root, &rootReturn, &parent, &children, &count))
            return found;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(m_dpy, children[i], &a) || a.map_state != IsViewable || a.width < 100)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                                   &data) == Success && data) {
                // Xlib hands over 32-bit property values as longs, even where a long has 64 bits,
                // hence the cast.
                if (n == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                    int x = 0, y = 0;
                    Window child = 0;
                    XTranslateCoordinates(m_dpy, children[i], m_root, 0, 0, &x, &y, &child);
                    found = std::make_pair(x, y);
                }
                XFree(data);
            }
        }
        XFree(children);
        return found;
    }

    std::vector<std::uint32_t> grab(int x, int y, int width, int height)
    {
        XImage* image = XGetImage(m_dpy, m_root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            fail("cannot read the screen");
        std::vector<std::uint32_t> pixels;
        // Row by row, so pixel (col, row) is at row * width + col. The mask keeps the 24 colour
        // bits.
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

    // The rectangle once it has stayed the same for a while.
    std::vector<std::uint32_t> steady(int x, int y, int width, int height)
    {
        std::vector<std::uint32_t> last = grab(x, y, width, height);
        // Three equal comparisons in a row are needed, so at least 300 ms without a change, and
        // any change starts the count again. After some 200 rounds, about 20 seconds, the test
        // gives up.
        for (int same = 0, tries = 0; same < 3; ++tries) {
            if (tries > 200)
                fail("the cheat box never stayed the same");
            std::this_thread::sleep_for(100ms);
            std::vector<std::uint32_t> now = grab(x, y, width, height);
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        return last;
    }

    void savePpm(const std::vector<std::uint32_t>& pixels, const std::string& path)
    {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            // The header has the cheat box's fixed size, so only pictures of that size may be
            // passed in.
            std::fprintf(f, "P6\n%d %d\n255\n", kBoxWidth, kBoxHeight);
            for (std::uint32_t p : pixels) {
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, f);
            }
            std::fclose(f);
        }
    }

private:
    Display* m_dpy = nullptr;
    Window m_root = 0;
    std::vector<KeyCode> m_free;
    // Holds the keys of the text mapped last, not of earlier ones.
    std::map<char32_t, KeyCode> m_keys;
};

// The cheat box of one program: empty, then with each sample typed in.
std::vector<std::vector<std::uint32_t>> typeSamples(XScreen& screen, const std::string& display, const char* program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        // These two could steer a Qt program to another platform than the X display set above.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    // From here until the program has been waited for, fail() kills it too.
    g_program = pid;
    std::optional<std::pair<int, int>> at;
    for (int tries = 0; !(at = screen.windowOf(pid)); ++tries) {
        if (tries > 300 || waitpid(pid, nullptr, WNOHANG) == pid)
            fail(std::string(program) + " showed no window");
        std::this_thread::sleep_for(50ms);
    }
    // The box's place counts from the inside of the window. Its 5760 twips are 480 pixels at 12 to
    // the pixel, so a window whose inside starts at y = 50 has the box at 530.
    const int x = at->first + kBoxX, y = at->second + kBoxY;
    screen.moveAway();
    std::vector<std::vector<std::uint32_t>> shots{screen.steady(x, y, kBoxWidth, kBoxHeight)};
    for (const Sample& s : kSamples) {
        screen.click(x + kBoxWidth / 2, y + kBoxHeight / 2);
        screen.moveAway();
        // Ctrl+A selects the previous sample, so the first key typed replaces it.
        screen.tapSymbol(XK_a, XK_Control_L);
        screen.mapCharacters(s.text);
        screen.type(s.text);
        // The focus moves on: no caret in the box.
        screen.tapSymbol(XK_Tab);
        shots.push_back(screen.steady(x, y, kBoxWidth, kBoxHeight));
    }
    screen.tapSymbol(XK_Escape);
    int status = 0;
    for (int tries = 0; waitpid(pid, &status, WNOHANG) != pid; ++tries) {
        if (tries > 200) {
            kill(pid, SIGKILL);
            fail(std::string(program) + " did not end on Esc");
        }
        std::this_thread::sleep_for(50ms);
    }
    // The process has been waited for and its pid may be used again, so fail() must not signal it
    // any more.
    g_program = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(program) + " ended badly");
    return shots;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME REFERENCE\n", argv[0]);
        return 2;
    }
    // The comparison means something only where the system draws every
    // character, and the program starts without a session bus of the
    // caller's.
    for (const Sample& s : kSamples)
        for (char32_t c : codePoints(s.text))
            if (!systemHas(c))
                fail(std::string("no font of the system draws the ") + s.script +
                     " text: the test set-up installs fonts for it");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char runtimeDir[] = "/tmp/cheat-glyphs-XXXXXX";
    if (!mkdtemp(runtimeDir))
        fail("no temporary folder");
    setenv("XDG_RUNTIME_DIR", runtimeDir, 1);

    // The server is declared before the screen, so the connection is closed before the server is
    // stopped.
    Xvfb xvfb;
    XScreen screen(xvfb.display());
    // Both programs run one after the other on the same server, so screen and keyboard are the
    // same for both.
    const auto game = typeSamples(screen, xvfb.display(), argv[1]);
    const auto reference = typeSamples(screen, xvfb.display(), argv[2]);
    rmdir(runtimeDir);

    int failed = 0;
    for (std::size_t i = 0; i < std::size(kSamples); ++i) {
        const Sample& s = kSamples[i];
        const bool same = game[i + 1] == reference[i + 1];
        // Equal pixels are not enough: two boxes that both stayed empty would match as well. Each
        // text must also differ from the game's own empty box.
        const bool shown = game[i + 1] != game[0];
        std::printf("%-9s %s: %s\n", s.script, s.text,
                    !shown ? "the box stayed empty" : same ? "same pixels" : "the pixels differ");
        if (!same || !shown) {
            ++failed;
            screen.savePpm(game[i + 1], std::string("cheat-box-") + s.script + "-game.ppm");
            screen.savePpm(reference[i + 1], std::string("cheat-box-") + s.script + "-reference.ppm");
        }
    }
    if (failed)
        fail(std::to_string(failed) + " of the texts differ (cheat-box-*.ppm in the working folder)");
    std::printf("every text looks as with the system's whole font configuration\n");
    return 0;
}
