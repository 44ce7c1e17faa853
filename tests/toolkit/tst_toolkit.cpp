// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's services and its fixed look: the clock-seeded generator,
// the real message box, and the one look on every desktop.

#include "runtime/fonts.h"
#include "toolkit/look.h"
#include "toolkit/qtservices.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QMetaEnum>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QThread>
#include <QTimer>

class TestToolkit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clockRandom();
    void realMessageBox();
    void fixedLook();
};

void TestToolkit::clockRandom()
{
    toolkit::ClockRandom first;
    first.randomize();
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = first.next();
        QVERIFY2(r >= 0.0f && r < 1.0f, qPrintable(QString::number(double(r))));
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    QVERIFY(lowest < 0.001f);
    QVERIFY(highest > 0.999f);

    // Seeded at another moment, another sequence.
    QThread::msleep(2);
    toolkit::ClockRandom second;
    second.randomize();
    first.randomize();
    QThread::msleep(2);
    second.randomize();
    QList<float> a, b;
    for (int i = 0; i < 8; ++i) {
        a << first.next();
        b << second.next();
    }
    QVERIFY(a != b);
}

namespace {

// A style that puts icons on dialog buttons, as some desktops' do.
class IconButtonStyle : public QProxyStyle
{
public:
    IconButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void TestToolkit::realMessageBox()
{
    // Whatever the style and the application font say, the box has its
    // one OK button, no icon anywhere, and the window's font.
    QApplication::setStyle(new IconButtonStyle);
    QApplication::setFont(QFont(QStringLiteral("Liberation Mono"), 20));
    QWidget window;
    window.show();
    toolkit::QtMessageBox service;
    service.setParentWindow(&window);

    struct Seen
    {
        bool found = false;
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::Warning;
        bool iconPixmap = true;
        QStringList buttons;
        int buttonIcons = 0;
        QFont font;
        bool modal = false;
        QAccessible::Role role = QAccessible::NoRole;
        QString accessibleName, accessibleText;
        int width = 0;
    } seen;
    QTimer::singleShot(0, [&] {
        QWidget* modalWidget = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modalWidget);
        if (!box) {
            if (modalWidget)
                modalWidget->close();
            return;
        }
        seen.found = true;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.iconPixmap = !box->iconPixmap().isNull();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            seen.buttons << button->text();
            seen.buttonIcons += !button->icon().isNull();
        }
        for (QLabel* label : box->findChildren<QLabel*>()) {
            seen.iconPixmap = seen.iconPixmap || !label->pixmap().isNull();
            if (label->text() == box->text())
                seen.font = label->font();
        }
        seen.modal = box->isModal();
        seen.width = box->width();
        // For assistive tools, an alert named by its title whose text is the
        // message: screen readers read an alert's own text before its labels.
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box)) {
            seen.role = face->role();
            seen.accessibleName = face->text(QAccessible::Name);
            if (QAccessibleTextInterface* text = face->textInterface())
                seen.accessibleText = text->text(0, text->characterCount());
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Should the box not be found and closed above, the test fails here
    // instead of waiting for ever.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modalWidget = QApplication::activeModalWidget())
            modalWidget->close();
    });
    guard.start(10000);
    service.show(QStringLiteral("HAI SBAGLIATO"), QStringLiteral("Cromivo"));
    QVERIFY(seen.found);

    QCOMPARE(seen.text, QStringLiteral("HAI SBAGLIATO"));
    QCOMPARE(seen.title, QStringLiteral("Cromivo"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(!seen.iconPixmap);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.buttonIcons, 0);
    QCOMPARE(seen.font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(seen.font.pixelSize(), 14);
    QVERIFY(seen.modal);
    QCOMPARE(seen.role, QAccessible::AlertMessage);
    // As wide as its title needs in a title bar, whose font is larger than
    // the box's and bold, with buttons beside it, however short its text.
    // (Qt itself makes a box as wide as its title in the application's font,
    // here the window's, which is smaller than a title bar's.)
    const QString longTitle = QStringLiteral("Un titolo molto più lungo del testo della finestra");
    QApplication::setFont(rt::defaultFont());
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seen.width = box->width();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    service.show(QStringLiteral("OK"), longTitle);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    QVERIFY2(seen.width >= QFontMetrics(titleFont).horizontalAdvance(longTitle) + 80,
             qPrintable(QString::number(seen.width)));
    QCOMPARE(seen.accessibleName, QStringLiteral("Cromivo"));
    QCOMPARE(seen.accessibleText, QStringLiteral("HAI SBAGLIATO"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestToolkit::fixedLook()
{
    // What a desktop may have set before: a right-to-left layout, another
    // style, dark colours and another font.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setStyle(new IconButtonStyle);
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    QApplication::setPalette(dark);
    QApplication::setFont(QFont(QStringLiteral("Liberation Mono"), 20));

    toolkit::applyFixedLook();
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QApplication::font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QApplication::font().pixelSize(), 14);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    // The light colours the window was drawn with.
    const QPalette p = QApplication::palette();
    QCOMPARE(p.color(QPalette::Active, QPalette::Button), QColor(239, 239, 239));
    QCOMPARE(p.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
    QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(p.color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::ButtonText), QColor(190, 190, 190));
    // Every colour is the program's own: none is left to the desktop's
    // theme, which would fill in any role not set.
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                QVERIFY2(p.isBrushSet(group, QPalette::ColorRole(role)),
                         qPrintable(QStringLiteral("%1 in group %2").arg(roles.valueToKey(role)).arg(int(group))));
    QPushButton button;
    QCOMPARE(button.palette().color(QPalette::Button), QColor(239, 239, 239));

    // The focus shows on a control that the mouse gave it, not only after
    // a key: a check box clicked twice is unticked again, and framed.
    QWidget window;
    window.resize(200, 60);
    auto* box = new QCheckBox(QStringLiteral("Mantieni colori precedenti"), &window);
    box->setGeometry(10, 10, 180, 24);
    auto* other = new QPushButton(&window);
    other->setGeometry(10, 40, 20, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    const QImage unfocused = box->grab().toImage();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QVERIFY(!box->isChecked());
    QVERIFY(box->grab().toImage() != unfocused);
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
