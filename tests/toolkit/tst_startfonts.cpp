// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's fonts at the start: the window's own alone, until a text box
// is about to show a character they lack; from then on the system's whole
// font configuration. Each case runs in a process of its own (the change is
// made once per run): tst_startfonts FUNCTION[:ROW].

#include "runtime/controls.h"
#include "runtime/fonts.h"
#include "toolkit/look.h"
#include "toolkit/startfonts.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <fontconfig/fontconfig.h>

namespace {

// The families of the fonts that fontconfig lists: from the system's whole
// configuration, or from the toolkit's own.
QSet<QString> fontconfigFamilies(FcConfig* config, const char* character = nullptr)
{
    FcPattern* pattern = FcPatternCreate();
    if (character) {
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, QString::fromUtf8(character).toUcs4().first());
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
    }
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, family);
    QSet<QString> families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // The first name of each: the toolkit lists the others only where they
        // name a part of the family.
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            families << QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcPatternDestroy(pattern);
    return families;
}

QSet<QString> systemFamilies(const char* character = nullptr)
{
    FcConfig* whole = FcInitLoadConfigAndFonts();
    const QSet<QString> families = fontconfigFamilies(whole, character);
    FcConfigDestroy(whole);
    return families;
}

// What the toolkit offers, without the generic names it always adds, each
// family by fontconfig's name for it: Qt names a family that more than one
// foundry makes with the foundry after it ("Nimbus Sans [urw]").
QSet<QString> toolkitFamilies()
{
    static const QRegularExpression foundry(QStringLiteral(" \\[[^]]*\\]$"));
    QSet<QString> families;
    for (QString f : QFontDatabase::families())
        families << f.remove(foundry);
    families -= {QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
    return families;
}

// The window's families are drawn by their stand-ins wherever the system
// lacks them, with the window's fonts alone as with the whole configuration.
void checkStandIns()
{
    const struct
    {
        const char* asked;
        const char* standIn;
    } families[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
                    {"Times New Roman", "Liberation Serif"}};
    for (const auto& f : families) {
        if (!systemFamilies().contains(QString::fromLatin1(f.asked)))
            QCOMPARE(QFontInfo(rt::fontInPoints(QString::fromLatin1(f.asked), 12, true)).family(),
                     QString::fromLatin1(f.standIn));
    }
}

// Types text into a widget key by key, as a keyboard with those characters
// would.
void type(QWidget* widget, const QString& text)
{
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

} // namespace

class TestStartFonts : public QObject
{
    Q_OBJECT

    rt::TextBox* m_box = nullptr;
    QWidget m_form;

private Q_SLOTS:
    void initTestCase()
    {
        toolkit::prepareWindowFonts({"MS Sans Serif", "Arial", "Times New Roman"});
        toolkit::useStartFonts(toolkit::StartFonts::Window);
        toolkit::applyFixedLook();
        QVERIFY(!toolkit::hasSystemFonts());
        m_box = new rt::TextBox(&m_form);
        m_box->setFont(rt::fontInPoints(QStringLiteral("Arial"), 12, true));
        m_box->setGeometry(0, 0, 300, 34);
        m_form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_form));
        m_box->setFocus();
    }

    // The window's own texts, and typed text in the scripts the window's
    // fonts draw themselves, leave the toolkit with those fonts alone.
    void windowFontsAlone()
    {
        const QSet<QString> window{"MS Sans Serif", "Arial", "Times New Roman", "Liberation Sans", "Liberation Serif"};
        QVERIFY(!toolkitFamilies().isEmpty());
        QVERIFY2(window.contains(toolkitFamilies()), qPrintable(QStringList(toolkitFamilies().values()).join(", ")));
        for (const char* text : {"BRUZO àèìòù ÄÖÜß", "Καλημέρα", "Привет", "שלום"}) {
            m_box->selectAll();
            type(m_box, QString::fromUtf8(text));
            QCOMPARE(m_box->text(), QString::fromUtf8(text));
        }
        QVERIFY(!toolkit::hasSystemFonts());
        QVERIFY(window.contains(toolkitFamilies()));
        QVERIFY(toolkitFamilies() != systemFamilies());
        checkStandIns();
    }

    // A character that the window's fonts lack, whichever way it comes into
    // a text box, brings the system's whole configuration before the box
    // lays it out; the text is the box's as it came.
    void lackedCharacter_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("typed Arabic") << "typed" << QByteArray("مرحبا");
        QTest::newRow("typed Chinese") << "typed" << QByteArray("你好");
        QTest::newRow("pasted") << "pasted" << QByteArray("ab你好");
        QTest::newRow("input method preedit") << "preedit" << QByteArray("你");
        QTest::newRow("input method commit") << "commit" << QByteArray("你好");
    }
    void lackedCharacter()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, text);
        const QString typed = QString::fromUtf8(text);
        const QByteArray lacked = typed.right(1).toUtf8();
        QVERIFY2(!systemFamilies(lacked.constData()).isEmpty(),
                 "no font of the system has " + lacked + ": the test set-up installs fonts for it");
        QVERIFY(!toolkit::hasSystemFonts());
        if (way == "typed") {
            type(m_box, typed);
        } else if (way == "pasted") {
            QGuiApplication::clipboard()->setText(typed);
            m_box->paste();
        } else {
            QInputMethodEvent event(way == "preedit" ? typed : QString(), {});
            if (way == "commit")
                event.setCommitString(typed);
            QCoreApplication::sendEvent(m_box, &event);
        }
        QVERIFY(toolkit::hasSystemFonts());
        if (way != "preedit")
            QCOMPARE(m_box->text(), typed);
        // The toolkit now knows every font of the system, those that draw the
        // character among them.
        const QSet<QString> known = toolkitFamilies();
        QVERIFY(known.contains(systemFamilies()));
        QVERIFY(known.intersects(systemFamilies(lacked.constData())));
        checkStandIns();
    }
};

QTEST_MAIN(TestStartFonts)
#include "tst_startfonts.moc"
