// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qtservices.h"

#include "runtime/fonts.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QMessageBox>

#include <xcb/xcb.h>

#include <chrono>

namespace toolkit {

namespace {

// What was said to come before the text of the boxes that open before the
// next event (prefaceMessageBoxes()).
QString preface;

// A box's text as assistive tools have it: the preface, then the text.
const char* const kSpokenText = "cromivoSpokenText";
QString spokenText(const QMessageBox& box)
{
    const QVariant spoken = box.property(kSpokenText);
    return spoken.isValid() ? spoken.toString() : box.text();
}

// A message box for assistive tools: an alert named by its title, whose
// text is the message. Orca 48 and later read an alert's text from the
// alert's own text, and from its labels only when they have three words or
// more ("HAI SBAGLIATO" has two); Orca 43 reads the label, as before.
class MessageBoxFace : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MessageBoxFace(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The message, read only: no caret, no selection, no attributes.
    QString text(int startOffset, int endOffset) const override
    {
        return message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(message().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    using QAccessibleWidget::text;

private:
    QString message() const { return spokenText(*static_cast<QMessageBox*>(widget())); }
};

QAccessibleInterface* messageBoxFaceFactory(const QString& className, QObject* object)
{
    auto* box = className == QLatin1String("QMessageBox") ? qobject_cast<QMessageBox*>(object) : nullptr;
    return box ? new MessageBoxFace(box) : nullptr;
}

// A face is kept once it is made: installed before the first box is.
void installMessageBoxFace()
{
    static const bool installed = [] {
        QAccessible::installFactory(messageBoxFaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Another X client may destroy a box's window (xdotool windowclose, a
// window manager's kill): the box is closed then, as if answered, and
// nothing else in the window waits for it any longer.
class DestroyedBox : public QAbstractNativeEventFilter
{
public:
    explicit DestroyedBox(QMessageBox& box) : m_box(box) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~DestroyedBox() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY) {
            const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
            if (m_box.internalWinId() && destroyed->window == m_box.internalWinId())
                QMetaObject::invokeMethod(&m_box, [this] { m_box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QMessageBox& m_box;
};

} // namespace

int titleBarWidth(const QString& title)
{
    QFont font = rt::defaultFont();
    font.setBold(true);
    font.setPixelSize(15);
    // Three buttons of some 28 pixels, and the bar's margins.
    return QFontMetrics(font).horizontalAdvance(title) + 3 * 28 + 24;
}

void ClockRandom::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_engine.seed(seed);
}

float ClockRandom::next()
{
    // 24 random bits make every single-precision step below 1 equally likely
    // and can never round up to 1.
    return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

void prefaceMessageBoxes(const QString& text)
{
    preface = text;
    QTimer::singleShot(0, qApp, [] { preface.clear(); });
}

void QtMessageBox::show(const QString& text, const QString& title)
{
    // Before the box is made: it tells assistive tools of its title as it is
    // built.
    installMessageBoxFace();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    // Assistive tools read the text from the box itself (Orca 48 and later)
    // or from its label (Orca 43); the label is read, not a text to edit,
    // which Orca 51 would pass over.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!preface.isEmpty()) {
        const QString spoken = preface + QStringLiteral(". ") + text;
        box.setProperty(kSpokenText, spoken);
        if (label)
            label->setAccessibleName(spoken);
    }
    if (label)
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The same on every desktop: the window's font, a plain "OK" (a theme
    // may add a shortcut mark), and no icon on the button either.
    box.setFont(rt::defaultFont());
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
    // At least as wide as its title needs, as a window manager draws it: in
    // a title bar's usual font (bold, 15 pixels) with the bar's buttons
    // beside it. A box of a short text ("CRETINO") would cut the title short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    const DestroyedBox destroyed(box);
    box.exec();
}

void QtProgramEnd::end(int status) { QCoreApplication::exit(status); }

} // namespace toolkit
