// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/errors.h"
#include "runtime/int16.h"
#include "runtime/variant.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStringView>
#include <QWidget>

#include <functional>
#include <vector>

namespace rt {

class Drags;

// A colour value as the window description writes it, &H00BBGGRR&.
QColor oleColour(quint32 bgr);

// Places a control at Left, Top, Width, Height given in twips.
void placeInTwips(QWidget* control, int left, int top, int width, int height);

// Reads a member of a control by its name, as a late-bound call would: the
// control's Qt property of that name. A control without it raises
// MemberNotSupported.
Variant readMember(const QObject* control, const char* name);

// The Tag, the free text every control carries, is the control's Qt
// property of this name: readMember() reads it as any other member.
inline constexpr char kTag[] = "Tag";
// Writes a control's Tag.
void setTag(QObject* control, const QString& text);
// A control's Tag as text; empty when it has none.
QString tag(const QObject* control);

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);
    void setCaption(const QString& caption) { setText(caption); }
};

// A text box. While it is hidden its text is kept aside: the line edit holds
// none, so that no assistive tool reads what the box does not show (the
// hidden code boxes hold the secret code). Shown again, it holds its text.
// The box's text is read and written through text() and setText() here.
//
// Every text a box is about to show, typed, pasted, set or coming from an
// input method, is told to the program's text watcher, if it has one,
// before the box lays it out: the toolkit uses it to bring the fonts that a
// character needs (toolkit/startfonts.h). It changes nothing in the box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    using TextWatcher = void (*)(QStringView text);
    // One for every text box of the program; nullptr for none.
    static void setTextWatcher(TextWatcher watcher);

    explicit TextBox(QWidget* parent);

    QString text() const { return m_hidden ? m_hiddenText : QLineEdit::text(); }
    void setText(const QString& text);
    void setVisible(bool visible) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void selectIfPending();

    bool m_hidden = false;
    QString m_hiddenText;
    bool m_selectPending = false;
};

class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);

    void setCaption(const QString& caption) { setText(caption); }
    void setBackColor(const QColor& colour);

    // 0 unticked, 1 ticked.
    Int16 value() const { return isChecked() ? 1 : 0; }
    void setValue(Int16 value) { setChecked(value != 0); }

    // A standard check box keeps these but does not show them.
    void setPicture(const QPixmap& picture) { m_picture = picture; }
    const QPixmap& picture() const { return m_picture; }
    void setMaskColor(const QColor& colour) { m_maskColor = colour; }
    QColor maskColor() const { return m_maskColor; }

private:
    QPixmap m_picture;
    QColor m_maskColor;
};

// A vertical scroll bar whose change event comes when its value is set or
// the thumb is released, not while the thumb is being dragged.
class VScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent);

    Int16 max() const { return static_cast<Int16>(maximum()); }
    void setMax(Int16 value) { setMaximum(value); }
    Int16 value() const { return static_cast<Int16>(QScrollBar::value()); }
    // Setting a new value raises the change event at once, inside this call.
    void setValue(Int16 value) { QScrollBar::setValue(value); }
};

// A windowless picture: painted on the form's surface beneath every windowed
// control; its transparent pixels show what lies below. It takes the size of
// its picture, keeping its top-left corner.
class Image : public QWidget
{
    Q_OBJECT
public:
    using DropHandler = std::function<void(Image& source, float x, float y)>;

    explicit Image(QWidget* parent, int index = 0);

    int index() const { return m_index; }

    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

    // DragMode 1: pressing the mouse on the image starts one of the window's
    // drags at once, with the drag icon as the mouse pointer.
    void setAutomaticDrag(Drags& drags);
    bool dragsAutomatically() const { return m_drags && m_automaticDrag; }
    void setDragIcon(const QPixmap& dragIcon, QPoint hotSpot);

    // The image takes drops of the window's drags and raises DragDrop.
    void onDragDrop(Drags& drags, DropHandler handler);
    // Raises DragDrop as a drop of source at the given point (in pixels of
    // the image) does.
    void raiseDragDrop(Image& source, QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_index;
    QPixmap m_picture;
    Drags* m_drags = nullptr;
    bool m_automaticDrag = false;
    QPixmap m_dragPointer; // the drag icon, its hot spot in the middle
    DropHandler m_dropHandler;
};

// Controls that share a name, reached by index; an index outside the array
// raises SubscriptOutOfRange.
template <typename T>
class ControlArray
{
public:
    // Elements are added in increasing, consecutive index order.
    void add(int index, T* control)
    {
        if (m_items.empty())
            m_lower = index;
        Q_ASSERT(index == m_lower + static_cast<int>(m_items.size()));
        m_items.push_back(control);
    }
    bool has(int index) const { return index >= m_lower && index < m_lower + static_cast<int>(m_items.size()); }
    T& operator()(int index) const
    {
        const int offset = index - m_lower;
        if (offset < 0 || offset >= static_cast<int>(m_items.size()))
            raise(ErrorCode::SubscriptOutOfRange);
        return *m_items[static_cast<std::size_t>(offset)];
    }

private:
    int m_lower = 0;
    std::vector<T*> m_items;
};

} // namespace rt
