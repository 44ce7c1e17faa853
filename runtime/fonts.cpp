#include "runtime/fonts.h"

#include "runtime/sidethread.h"
#include "runtime/units.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QValidator>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <utility>
#include <vector>

namespace rt {

namespace {

// The families the window asks for, each with the one that stands in for it
// where it is missing.
struct Family
{
    const char* asked;
    const char* standIn;
};
constexpr Family kFamilies[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

// The window's fonts: every font of the families above and of their
// stand-ins, under the system's configuration.
struct WindowFonts
{
    FcConfig* config = nullptr; // null when the system lacks one of the families
    FcCharSet* drawn = nullptr; // the characters that every one of the fonts has
    QByteArray someFile;        // the file of one of them
    std::vector<const Family*> standingIn; // the families drawn by their stand-ins
};

bool hasFamily(FcPattern* font, const char* family)
{
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0)
            return true;
    return false;
}

WindowFonts gather()
{
    WindowFonts fonts;
    // The system's configuration, every rule of it (hinting, antialiasing,
    // the user's own settings), with the fonts narrowed to the families.
    // FcInitLoadConfig() would also read every configuration file that is
    // available but not in use, for their descriptions alone.
    FcConfig* config = FcConfigCreate();
    FcStrList* cacheDirs = nullptr;
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        cacheDirs = FcConfigGetCacheDirs(config);
        if (!cacheDirs || !FcStrListNext(cacheDirs)) {
            // A configuration without a cache folder, which FcInitLoadConfig()
            // would mend.
            FcConfigDestroy(std::exchange(config, nullptr));
        }
        if (cacheDirs)
            FcStrListDone(cacheDirs);
    } else if (config) {
        FcConfigDestroy(std::exchange(config, nullptr));
    }
    if (!config)
        config = FcInitLoadConfig();
    if (!config)
        return fonts;
    QByteArray select = "<fontconfig><selectfont><acceptfont>";
    for (const Family& f : kFamilies)
        for (const char* name : {f.asked, f.standIn})
            select += QByteArray("<pattern><patelt name=\"family\"><string>") + name + "</string></patelt></pattern>";
    select += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    FcFontSet* set = nullptr;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(select.constData()), FcTrue)
        && FcConfigBuildFonts(config))
        set = FcConfigGetFonts(config, FcSetSystem);
    // Every family must be drawn by a font of its own or of its stand-in;
    // otherwise the system's fallback decides, and only the whole
    // configuration can say what it picks.
    bool complete = set && set->nfont > 0;
    for (const Family& f : kFamilies) {
        bool asked = false, standIn = false;
        for (int i = 0; complete && !asked && i < set->nfont; ++i) {
            asked = hasFamily(set->fonts[i], f.asked);
            standIn = standIn || hasFamily(set->fonts[i], f.standIn);
        }
        complete = complete && (asked || standIn);
        if (!asked)
            fonts.standingIn.push_back(&f);
    }
    if (!complete) {
        FcConfigDestroy(config);
        return fonts;
    }
    FcCharSet* drawn = nullptr;
    for (int i = 0; i < set->nfont; ++i) {
        FcCharSet* chars = nullptr;
        FcCharSet* both = FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch
                              ? FcCharSetCreate()
                              : drawn ? FcCharSetIntersect(drawn, chars) : FcCharSetCopy(chars);
        if (drawn)
            FcCharSetDestroy(drawn);
        drawn = both;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        fonts.someFile = reinterpret_cast<const char*>(file);
    fonts.config = config;
    fonts.drawn = drawn;
    return fonts;
}

std::unique_ptr<SideThread> gathering;
WindowFonts gathered;
bool systemFonts = false;
// Asked for while the window's fonts alone were in use: the substitutes come
// with the whole configuration.
bool substitutesWanted = false;

// The window's fonts alone are in use, each missing family known as another
// name of its stand-in.
bool windowFontsAlone() { return gathered.drawn && !systemFonts; }

void insertSubstitutes()
{
    for (const Family& f : kFamilies)
        QFont::insertSubstitution(QString::fromLatin1(f.asked), QString::fromLatin1(f.standIn));
}

// The characters are looked up until the program ends.
struct ReleaseAtExit
{
    ~ReleaseAtExit()
    {
        if (gathered.drawn)
            FcCharSetDestroy(gathered.drawn);
    }
} releaseAtExit;

void takeSystemFonts()
{
    if (systemFonts)
        return;
    systemFonts = true;
    // The configuration fontconfig would have loaded by itself.
    FcConfig* whole = FcInitLoadConfigAndFonts();
    if (!whole)
        return;
    FcConfigSetCurrent(whole);
    FcConfigDestroy(whole);
    // The missing families are no longer known by the stand-ins' names.
    if (substitutesWanted)
        insertSubstitutes();
    // The toolkit keeps its own list of the fonts, filled from fontconfig at
    // the first text; removing an application font empties it, and it is
    // filled again, from the whole configuration, at the next text.
    const int font = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(gathered.someFile));
    QFontDatabase::removeApplicationFont(font);
}

// A text box's new text, checked before the box lays it out. Every text
// is acceptable: the check changes nothing the player sees.
class CoverageCheck : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        coverText(input);
        return Acceptable;
    }
};

// Gives every text box the check, and looks at what an input method is
// about to show in one, which reaches the box before any check.
class TextWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && !box->validator())
                box->setValidator(new CoverageCheck(box));
            break;
        case QEvent::InputMethod: {
            const auto* input = static_cast<QInputMethodEvent*>(event);
            coverText(input->preeditString());
            coverText(input->commitString());
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

void registerFontSubstitutes()
{
    // For a family with substitutes, the toolkit sorts fontconfig's fallbacks
    // at each new font, before any character needs them. With the window's
    // fonts alone every family is found by its own name, and a character
    // they lack brings the whole configuration first.
    if (windowFontsAlone()) {
        substitutesWanted = true;
        return;
    }
    insertSubstitutes();
}

void prepareWindowFonts()
{
    if (!gathering && !gathered.config)
        gathering = std::make_unique<SideThread>([] { gathered = gather(); });
}

void useStartFonts(StartFonts fonts)
{
    if (fonts == StartFonts::Window)
        prepareWindowFonts();
    if (gathering) {
        gathering->join();
        gathering.reset();
    }
    if (fonts == StartFonts::System || !gathered.config) {
        // fontconfig loads the whole configuration itself at the first text.
        if (gathered.config)
            FcConfigDestroy(std::exchange(gathered.config, nullptr));
        systemFonts = true;
        return;
    }
    FcConfigSetCurrent(gathered.config);
    FcConfigDestroy(gathered.config);
    gathered.config = nullptr;
    // The toolkit finds a family it lacks among fontconfig's fallbacks for
    // it, sorted at its first text, before it tries the substitute; a family
    // known as another name of its stand-in is found at once. The names go
    // with the toolkit's list of fonts when the whole configuration comes.
    QFontDatabase::families();
    for (const Family* f : gathered.standingIn)
        QPlatformFontDatabase::registerAliasToFontFamily(QString::fromLatin1(f->standIn), QString::fromLatin1(f->asked));
    qApp->installEventFilter(new TextWatch(qApp));
}

bool hasSystemFonts() { return systemFonts; }

void coverText(QStringView text)
{
    if (systemFonts)
        return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Control characters are shown as spaces.
        if (c >= 0x20 && !FcCharSetHasChar(gathered.drawn, c)) {
            takeSystemFonts();
            return;
        }
    }
}

QFont fontInPoints(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPixelSize(fontPixels(points));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont defaultFont() { return fontInPoints(QStringLiteral("MS Sans Serif"), 8.25); }

} // namespace rt
