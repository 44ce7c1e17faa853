// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Drag and drop through the real drag machinery: a tile dragged with the
// mouse and dropped on a slot, or anywhere else, and drops that do not come
// from a drag of this window's tiles. Runs on the "minimal" platform, whose
// drags run on Qt's own mouse events.

#include "toolkit/look.h"
#include "support/drops.h"
#include "support/windowfixture.h"

#include <QDrag>
#include <QMap>
#include <QMimeData>
#include <QTest>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

#include <memory>

class TestDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { toolkit::applyFixedLook(); }
    void tileDraggedOntoASlot();
    void tileDroppedAnywhereElse();
    void dropsNotFromATileDragChangeNothing();
    void onlyASlotTakesATileDrop();
    void textFromOutsideLandsInNoTextBox_data();
    void textFromOutsideLandsInNoTextBox();
};

void TestDrag::tileDraggedOntoASlot()
{
    Fixture f;
    f.start();
    auto& w = f.window;
    dragWithMouse(&w.ImgColore(3), QPoint(16, 16), &w.ImgOggetto(2), QPoint(10, 20));
    dragWithMouse(&w.ImgColore(1), QPoint(5, 5), &w.ImgOggetto(5), QPoint(30, 30));
    QCOMPARE(f.events.drops.size(), 2);
    QCOMPARE(f.events.drops[0].index, 2);
    QCOMPARE(f.events.drops[0].source, &w.ImgColore(3));
    QCOMPARE(f.events.drops[0].x, 120.0f); // the drop point in twips
    QCOMPARE(f.events.drops[0].y, 240.0f);
    QCOMPARE(f.events.drops[1].index, 5);
    QCOMPARE(f.events.drops[1].source, &w.ImgColore(1));
    // The tile stays where it was.
    QCOMPARE(w.ImgColore(3).pos(), QPoint(180, 140));
}

void TestDrag::tileDroppedAnywhereElse()
{
    Fixture f;
    f.start();
    auto& w = f.window;
    // Image2 lies partly under slot 2: its lower end is clear of it.
    const std::pair<QWidget*, QPoint> targets[] = {
        {&w, QPoint(360, 300)}, {w.PicPrecedente, QPoint(50, 50)}, {w.CmdVerifica, QPoint(5, 5)},
        {w.Text6, QPoint(5, 5)}, {&w.ImgColore(2), QPoint(5, 5)},  {w.Image2, QPoint(0, 28)},
        {w.ChkMantieni, QPoint(5, 5)}};
    for (const auto& [target, at] : targets)
        dragWithMouse(&w.ImgColore(1), QPoint(16, 16), target, at);
    QVERIFY(f.events.drops.isEmpty());
    QCOMPARE(f.events.order, (QStringList{"Load", "Activate"}));
    QCOMPARE(w.Text6->text(), QString());
    QVERIFY(!w.ChkMantieni->isChecked());
}

namespace {

// A widget whose press starts a drag with a given payload, as another
// control of the program could; the drag's source is a control of the
// window, as Qt reports it to the drop.
struct Dragger : QWidget
{
    using QWidget::QWidget;
    std::function<QMimeData*()> payload;
    QObject* source = this;
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(source);
        drag->setMimeData(payload());
        drag->exec(Qt::CopyAction);
    }
};

// A widget that takes every drop and keeps what it carried.
struct Catcher : QWidget
{
    explicit Catcher(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }
    QMap<QString, QByteArray> caught;
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        for (const QString& format : event->mimeData()->formats())
            caught[format] = event->mimeData()->data(format);
        event->acceptProposedAction();
    }
};

QMimeData* copyOf(const QMimeData& data)
{
    auto* copy = new QMimeData;
    for (const QString& format : data.formats())
        copy->setData(format, data.data(format));
    return copy;
}

} // namespace

void TestDrag::dropsNotFromATileDragChangeNothing()
{
    Fixture f;
    f.start();
    auto& w = f.window;
    rt::Image& slot = w.ImgOggetto(1);

    // The very payload that a real drag of a tile carries, replayed from
    // outside the program, as a program that once received one could.
    auto* catcher = new Catcher(&w);
    catcher->setGeometry(700, 450, 20, 20);
    catcher->show();
    dragWithMouse(&w.ImgColore(2), QPoint(16, 16), catcher, QPoint(5, 5));
    const std::unique_ptr<QMimeData> real(rt::Drags::payload());
    QCOMPARE(catcher->caught.keys(), real->formats());
    for (const QString& format : real->formats())
        QCOMPARE(catcher->caught[format], real->data(format));
    QVERIFY(!deliverForeignDrop(&slot, real.get()));

    // Text from another program.
    QMimeData text;
    text.setText(QStringLiteral("1"));
    QVERIFY(!deliverForeignDrop(&slot, &text));

    // A real drag inside the program with a tile's payload, from a control
    // that is no tile: another picture of the window, which a drop would
    // read as a tile if only the payload were looked at.
    auto* dragger = new Dragger(&w);
    dragger->setGeometry(700, 500, 20, 20);
    dragger->show();
    dragger->payload = [&] { return copyOf(*real); };
    for (QObject* source : std::initializer_list<QObject*>{dragger, &w.ImgOggetto(3), &w.ImgOgCol(2)}) {
        dragger->source = source;
        dragWithMouse(dragger, QPoint(5, 5), &slot, QPoint(10, 10));
    }

    QVERIFY(f.events.drops.isEmpty());
    QCOMPARE(f.events.order, (QStringList{"Load", "Activate"}));
}

void TestDrag::onlyASlotTakesATileDrop()
{
    // While a tile is being dragged, drops are tried on the window's
    // background and on a slot: the slot takes its drop, the background
    // says that it took nothing, so the drag ends with nothing done.
    Fixture f;
    f.start();
    auto& w = f.window;
    const std::unique_ptr<QMimeData> payload(rt::Drags::payload());
    bool onBackground = true, onSlot = false;
    QWindow* window = w.windowHandle();
    const QPoint start = w.ImgColore(1).mapTo(&w, QPoint(16, 16));
    QTest::mouseMove(window, start);
    QTimer::singleShot(0, [&] {
        onBackground = deliverForeignDrop(&w, payload.get(), QPoint(360, 300));
        onSlot = deliverForeignDrop(&w.ImgOggetto(4), payload.get());
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(700, 500));
    });
    QTest::mousePress(&w.ImgColore(1), Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
    QVERIFY(onSlot);
    QVERIFY(!onBackground);
    QCOMPARE(f.events.drops.size(), 1);
    QCOMPARE(f.events.drops[0].index, 4);

    // Nor does the background take what other programs drop.
    QMimeData text;
    text.setText(QStringLiteral("1"));
    QVERIFY(!deliverForeignDrop(&w, &text, QPoint(360, 300)));
    QVERIFY(!deliverForeignDrop(&w, payload.get(), QPoint(360, 300)));
}

void TestDrag::textFromOutsideLandsInNoTextBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("cheat box") << "Text6";
    QTest::newRow("code box, shown") << "Text1";
}

void TestDrag::textFromOutsideLandsInNoTextBox()
{
    QFETCH(QString, box);

    // Text dragged from another program over a text box and dropped there,
    // as the window system hands it to the window: the box takes none of
    // it, and the drop is refused.
    Fixture f;
    f.start();
    auto& w = f.window;
    rt::TextBox* target = box == QLatin1String("Text6") ? w.Text6 : w.Text1;
    target->setVisible(true);
    target->setText(QStringLiteral("12"));
    QMimeData text;
    text.setText(QStringLiteral("BRUZO"));
    const QPoint at = target->mapTo(&w, target->rect().center());
    QWindow* window = w.windowHandle();
    QWindowSystemInterface::handleDrag(window, &text, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton,
                                       Qt::NoModifier);
    const QPlatformDropQtResponse dropped = QWindowSystemInterface::handleDrop(
        window, &text, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(target->text(), QStringLiteral("12"));
    QVERIFY(!dropped.isAccepted());
    QCOMPARE(f.events.order, (QStringList{"Load", "Activate"}));
}

QTEST_MAIN(TestDrag)
#include "tst_drag.moc"
