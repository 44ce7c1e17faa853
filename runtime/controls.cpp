// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/controls.h"

#include "runtime/drag.h"
#include "runtime/errors.h"
#include "runtime/units.h"

#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace rt {

QColor oleColour(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void placeInTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(pixelRect(left, top, width, height));
}

Variant readMember(const QObject* control, const char* name)
{
    const QVariant value = control ? control->property(name) : QVariant();
    if (!value.isValid())
        raise(ErrorCode::MemberNotSupported);
    if (value.typeId() == QMetaType::QString)
        return Variant(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        raise(ErrorCode::TypeMismatch);
    return Variant(toInt16(number));
}

void setTag(QObject* control, const QString& text) { control->setProperty(kTag, text); }

QString tag(const QObject* control) { return control->property(kTag).toString(); }

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

namespace {

TextBox::TextWatcher textWatcher = nullptr;

void tellWatcher(QStringView text)
{
    if (textWatcher)
        textWatcher(text);
}

// A line edit checks every new text of its own with its validator before it
// lays it out, however the text came. Every text is acceptable: the check
// only tells the watcher.
class WatchedText : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        tellWatcher(input);
        return Acceptable;
    }
};

// Whether Esc is pressed while a drag runs. Qt's drag takes every key from
// the moment it starts, with an event filter of the application's of its
// own; this one is put in front of it from inside the drag's event loop.
class EscapeDuringDrag : public QObject
{
public:
    EscapeDuringDrag()
    {
        QTimer::singleShot(0, this, [this] { qApp->installEventFilter(this); });
    }
    ~EscapeDuringDrag() override { qApp->removeEventFilter(this); }

    bool pressed() const { return m_pressed; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_pressed = true;
        return false;
    }

private:
    bool m_pressed = false;
};

} // namespace

void TextBox::setTextWatcher(TextWatcher watcher) { textWatcher = watcher; }

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // A text box takes no drops: dragging text onto it changes nothing.
    setAcceptDrops(false);
    setValidator(new WatchedText(this));
}

void TextBox::setText(const QString& text)
{
    if (m_hidden)
        m_hiddenText = text;
    else
        QLineEdit::setText(text);
}

void TextBox::setVisible(bool visible)
{
    if (visible && m_hidden) {
        m_hidden = false;
        QLineEdit::setText(std::exchange(m_hiddenText, QString()));
    } else if (!visible && !m_hidden) {
        m_hiddenText = QLineEdit::text();
        QLineEdit::setText(QString());
        m_hidden = true;
    }
    QLineEdit::setVisible(visible);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    // A line edit reached with Tab selects its text as it takes the focus,
    // and so reports a caret move before the toolkit reports the focus; a
    // screen reader that hears of the caret first takes the focus as known
    // and names nothing. The text is selected just after, once the focus is
    // reported, or at the first key if that comes sooner.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        QFocusEvent later(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&later);
        m_selectPending = true;
        QTimer::singleShot(0, this, [this] { selectIfPending(); });
        return;
    }
    QLineEdit::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    m_selectPending = false;
    QLineEdit::focusOutEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    selectIfPending();
    QLineEdit::keyPressEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    // A click places the caret itself.
    m_selectPending = false;
    QLineEdit::mousePressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // What an input method is about to show is not the box's text yet, and
    // no validator sees it.
    tellWatcher(event->preeditString());
    tellWatcher(event->commitString());
    QLineEdit::inputMethodEvent(event);
}

void TextBox::selectIfPending()
{
    if (m_selectPending && hasFocus())
        selectAll();
    m_selectPending = false;
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

void CheckBox::setBackColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

VScrollBar::VScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

Image::Image(QWidget* parent, int index) : QWidget(parent), m_index(index) {}

void Image::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    update();
}

void Image::setAutomaticDrag(Drags& drags)
{
    if (m_automaticDrag)
        return;
    m_automaticDrag = true;
    m_drags = &drags;
    drags.addSource(this);
}

void Image::setDragIcon(const QPixmap& dragIcon, QPoint hotSpot)
{
    // The icon on a transparent picture twice as far across as the hot spot
    // is from the icon's farther edges, so that the hot spot is its middle.
    const QSize size = dragIcon.deviceIndependentSize().toSize();
    const int halfWidth = std::max(hotSpot.x(), size.width() - hotSpot.x());
    const int halfHeight = std::max(hotSpot.y(), size.height() - hotSpot.y());
    const qreal ratio = dragIcon.devicePixelRatio();
    QPixmap pointer(QSize(2 * halfWidth, 2 * halfHeight) * ratio);
    pointer.setDevicePixelRatio(ratio);
    pointer.fill(Qt::transparent);
    QPainter painter(&pointer);
    painter.drawPixmap(halfWidth - hotSpot.x(), halfHeight - hotSpot.y(), dragIcon);
    painter.end();
    m_dragPointer = pointer;
}

void Image::onDragDrop(Drags& drags, DropHandler handler)
{
    m_drags = &drags;
    m_dropHandler = std::move(handler);
    setAcceptDrops(true);
}

void Image::raiseDragDrop(Image& source, QPointF at)
{
    if (m_dropHandler)
        m_dropHandler(source, static_cast<float>(twips(at.x())), static_cast<float>(twips(at.y())));
}

void Image::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void Image::mousePressEvent(QMouseEvent* event)
{
    if (!dragsAutomatically() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press that reaches a tile while a drag still runs (a quick second
    // click lands inside the first drag's event loop) starts nothing: Qt
    // would refuse the second drag and keep its object for ever.
    static bool dragging = false;
    if (dragging)
        return;
    dragging = true;
    const auto done = qScopeGuard([] { dragging = false; });
    auto* drag = new QDrag(this);
    drag->setMimeData(Drags::payload());
    // The drag icon is the mouse pointer, with its own hot spot. Qt makes the
    // pointer of a drag from a picture with its hot spot in the middle, so
    // the picture it is given has the icon's hot spot in its middle (see
    // setDragIcon()); the same pointer shows from the press on. Giving it for
    // every action, even none, keeps it up over the whole screen.
    for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, Qt::IgnoreAction})
        drag->setDragCursor(m_dragPointer, action);
    QPixmap nothing(1, 1);
    nothing.fill(Qt::transparent);
    drag->setPixmap(nothing);
    drag->setHotSpot(QPoint(0, 0));
    QGuiApplication::setOverrideCursor(QCursor(m_dragPointer));
    // Esc during the drag ends the drag, as Qt has it, and also reaches the
    // window as an Esc at any other moment does, once the drag is over.
    EscapeDuringDrag escape;
    drag->exec(Qt::CopyAction);
    QGuiApplication::restoreOverrideCursor();
    if (escape.pressed())
        QCoreApplication::postEvent(window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

void Image::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_drags)
        m_drags->take(event);
    else
        event->ignore();
}

void Image::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_drags)
        m_drags->take(event);
    else
        event->ignore();
}

void Image::dropEvent(QDropEvent* event)
{
    auto* source = m_drags ? qobject_cast<Image*>(m_drags->sourceOf(event)) : nullptr;
    if (!m_dropHandler || !source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    raiseDragDrop(*source, event->position());
}

} // namespace rt
