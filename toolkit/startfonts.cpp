// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/startfonts.h"

#include "runtime/controls.h"
#include "toolkit/sidethread.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace toolkit {

namespace {

// The families that the toolkit knows a stand-in for: a font of the same
// metrics, which lays out every text exactly as the family would.
struct StandIn
{
    const char* family;
    const char* standIn;
};
constexpr StandIn kStandIns[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

const char* standInOf(const QByteArray& family)
{
    for (const StandIn& s : kStandIns)
        if (family.compare(s.family, Qt::CaseInsensitive) == 0)
            return s.standIn;
    return nullptr;
}

// A family the window asks for, with its stand-in if it has one.
struct Family
{
    QByteArray asked;
    QByteArray standIn;
};

// The window's fonts: every font of the families and of their stand-ins,
// under the system's configuration.
struct WindowFonts
{
    FcConfig* config = nullptr; // null when the system lacks one of the families
    FcCharSet* drawn = nullptr; // the characters that every one of the fonts has
    QByteArray someFile;        // the file of one of them
    std::vector<Family> standingIn; // the families drawn by their stand-ins
};

bool hasFamily(FcPattern* font, const QByteArray& family)
{
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.constData())) == 0)
            return true;
    return false;
}

// The system's configuration, every rule of it (hinting, antialiasing, the
// user's own settings), with no font yet. FcInitLoadConfig() would also
// read every configuration file that is available but not in use, for
// their descriptions alone; it is taken only where the configuration lacks
// a cache folder, which it mends.
FcConfig* systemConfiguration()
{
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
        const bool cached = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs)
            FcStrListDone(cacheDirs);
        if (cached)
            return config;
    }
    if (config)
        FcConfigDestroy(config);
    return FcInitLoadConfig();
}

// Runs on the gathering thread; touches nothing of Qt's but byte arrays.
WindowFonts gather(const std::vector<Family>& families)
{
    WindowFonts fonts;
    FcConfig* config = systemConfiguration();
    if (!config)
        return fonts;
    // The fonts narrowed to the families and their stand-ins.
    QByteArray select = "<fontconfig><selectfont><acceptfont>";
    for (const Family& f : families)
        for (const QByteArray& name : {f.asked, f.standIn})
            if (!name.isEmpty())
                select += "<pattern><patelt name=\"family\"><string>" + name + "</string></patelt></pattern>";
    select += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    FcFontSet* set = nullptr;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(select.constData()), FcTrue)
        && FcConfigBuildFonts(config))
        set = FcConfigGetFonts(config, FcSetSystem);
    // Every family must be drawn by a font of its own or of its stand-in;
    // otherwise the system's fallback decides, and only the whole
    // configuration can say what it picks.
    bool complete = set && set->nfont > 0;
    for (const Family& f : families) {
        bool asked = false, standIn = false;
        for (int i = 0; complete && !asked && i < set->nfont; ++i) {
            asked = hasFamily(set->fonts[i], f.asked);
            standIn = standIn || (!f.standIn.isEmpty() && hasFamily(set->fonts[i], f.standIn));
        }
        complete = complete && (asked || standIn);
        if (!asked)
            fonts.standingIn.push_back(f);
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

void insertSubstitutes()
{
    for (const StandIn& s : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.standIn));
}

// Qt keeps its own list of the fonts, filled from fontconfig's current
// configuration at the first text. Removing an application font empties
// the list, and the next text fills it again from whatever configuration
// is current by then. Qt has no call that says so (Qt 6.4 to 6.11 do this).
void refillToolkitFontList(const QByteArray& someFontFile)
{
    const int font = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(someFontFile));
    QFontDatabase::removeApplicationFont(font);
}

// Where the program's fonts stand. The stage only moves forward: Before,
// then Gathering, then WindowAlone or System; WindowAlone may become System,
// once, when a text needs it.
class FontStart
{
public:
    ~FontStart()
    {
        // The characters are looked up until the program ends.
        if (m_fonts.drawn)
            FcCharSetDestroy(m_fonts.drawn);
    }

    void prepare(const QStringList& families)
    {
        if (m_stage != Stage::Before)
            return;
        std::vector<Family> wanted;
        for (const QString& name : families) {
            const QByteArray family = name.toUtf8();
            const char* standIn = standInOf(family);
            wanted.push_back({family, standIn ? QByteArray(standIn) : QByteArray()});
        }
        m_stage = Stage::Gathering;
        m_gathering.emplace([wanted = std::move(wanted)] { return gather(wanted); });
    }

    void use(StartFonts choice)
    {
        if (m_stage == Stage::Gathering)
            m_fonts = std::exchange(m_gathering->result(), {});
        m_gathering.reset();
        if (choice == StartFonts::System || !m_fonts.config) {
            // fontconfig loads the whole configuration itself at the first
            // text.
            if (m_fonts.config)
                FcConfigDestroy(std::exchange(m_fonts.config, nullptr));
            m_stage = Stage::System;
            return;
        }
        FcConfigSetCurrent(m_fonts.config);
        FcConfigDestroy(std::exchange(m_fonts.config, nullptr));
        m_stage = Stage::WindowAlone;
        // Qt finds a family it lacks among fontconfig's fallbacks for it,
        // sorted at its first text, before it tries the substitute; a family
        // known as another name of its stand-in is found at once. The names
        // go with Qt's list of fonts when the whole configuration comes.
        QFontDatabase::families();
        for (const Family& f : m_fonts.standingIn)
            QPlatformFontDatabase::registerAliasToFontFamily(QString::fromUtf8(f.standIn), QString::fromUtf8(f.asked));
        rt::TextBox::setTextWatcher([](QStringView text) { fontStart().cover(text); });
    }

    void registerSubstitutes()
    {
        // For a family with substitutes, Qt sorts fontconfig's fallbacks at
        // each new font, before any character needs them. With the window's
        // fonts alone every family is found by its own name, and a character
        // they lack brings the whole configuration first.
        if (m_stage == Stage::WindowAlone)
            m_substitutesWanted = true;
        else
            insertSubstitutes();
    }

    bool hasSystemFonts() const { return m_stage == Stage::System; }

    void cover(QStringView text)
    {
        if (m_stage != Stage::WindowAlone)
            return;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            // Control characters are shown as spaces.
            if (c >= 0x20 && !FcCharSetHasChar(m_fonts.drawn, c)) {
                takeSystemFonts();
                return;
            }
        }
    }

    static FontStart& fontStart()
    {
        static FontStart start;
        return start;
    }

private:
    enum class Stage { Before, Gathering, WindowAlone, System };

    void takeSystemFonts()
    {
        m_stage = Stage::System;
        rt::TextBox::setTextWatcher(nullptr);
        // The configuration fontconfig would have loaded by itself.
        FcConfig* whole = FcInitLoadConfigAndFonts();
        if (!whole)
            return;
        FcConfigSetCurrent(whole);
        FcConfigDestroy(whole);
        // The missing families are no longer known by the stand-ins' names.
        if (m_substitutesWanted)
            insertSubstitutes();
        refillToolkitFontList(m_fonts.someFile);
    }

    Stage m_stage = Stage::Before;
    std::optional<SideWork<WindowFonts>> m_gathering;
    WindowFonts m_fonts;
    // Asked for while the window's fonts alone were in use: the substitutes
    // come with the whole configuration.
    bool m_substitutesWanted = false;
};

} // namespace

void prepareWindowFonts(const QStringList& families) { FontStart::fontStart().prepare(families); }

void useStartFonts(StartFonts fonts) { FontStart::fontStart().use(fonts); }

void registerFontSubstitutes() { FontStart::fontStart().registerSubstitutes(); }

bool hasSystemFonts() { return FontStart::fontStart().hasSystemFonts(); }

void coverText(QStringView text) { FontStart::fontStart().cover(text); }

} // namespace toolkit
