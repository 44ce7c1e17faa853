// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility.h"

#include "runtime/units.h"
#include "window/boarddescription.h"
#include "window/boardgeometry.h"
#include "window/colours.h"
#include "window/form1window.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

namespace window {

namespace {

// Null when the control's top-level window is not a Form1Window, so callers test the result before
// use.
Form1Window* windowOf(QWidget* control) { return qobject_cast<Form1Window*>(control->window()); }

// A guess slot: the accessible focus where the cursor is. It stays an
// image: Orca 43 does not speak a name change of a list item, and a slot's
// new colour comes as one.
class SlotFace : public QAccessibleWidget
{
public:
    explicit SlotFace(rt::Image* slot) : QAccessibleWidget(slot, QAccessible::Graphic) {}

    // "Casella 2: giallo": the slot and the colour its Tag holds; a colour
    // kept from the last check, not placed again, is "(riportato)", as on
    // the board.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* slot = static_cast<rt::Image*>(widget());
        const int colour = rt::tag(slot).toInt();
        QString name = QStringLiteral("Casella %1: %2").arg(slot->index()).arg(colourName(colour));
        Form1Window* w = windowOf(widget());
        if (w && colour > 0 && keptColourAt(*w->PicPrecedente, w->currentRow(), slot->index()))
            name += QStringLiteral(" (riportato)");
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The base state follows Qt's keyboard focus, but the slot cursor is kept apart from it.
        // The focused flag is therefore overwritten with what keyboardPlay says.
        s.focusable = true;
        const auto* slot = static_cast<rt::Image*>(widget());
        if (Form1Window* w = windowOf(widget()))
            s.focused = w->keyboardPlay().hasAccessibleFocus(slot->index());
        return s;
    }
};

// RowFace needs only a reference here; its methods that call into the board are defined after
// BoardFace is complete.
class BoardFace;

// One checked row of the board, as a screen reader reads it.
class RowFace : public QAccessibleInterface
{
public:
    // The item keeps a reference, so it must not outlive its board. Rows count from 1.
    RowFace(const BoardFace& board, int row) : m_board(board), m_row(row) {}

    bool isValid() const override { return true; }
    // A row is only drawn circles with no QObject behind it, so Qt knows it by its registered id
    // alone.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    const BoardFace& m_board;
    int m_row;
};

// The history board: a list of the rows checked so far, one item each, the
// row it stands on its current one (Form1Window::boardRow()).
class BoardFace : public QAccessibleWidget
{
public:
    explicit BoardFace(rt::PictureBox* board) : QAccessibleWidget(board, QAccessible::List) {}

    ~BoardFace() override
    {
        // Registration handed the items to Qt, which would otherwise keep them with references to
        // a destroyed board.
        for (const auto& [row, id] : m_rows)
            QAccessible::deleteAccessibleInterface(id);
    }

    const rt::PictureBox& board() const { return *static_cast<rt::PictureBox*>(widget()); }
    Form1Window* form() const { return windowOf(widget()); }
    // The current row is still being filled in, so it does not count: current row 4 gives 3
    // checked rows. The clamp keeps a current row of 0 from giving -1.
    int checkedRows() const { return form() ? std::max(0, form()->currentRow() - 1) : 0; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return countRows(checkedRows());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return checkedRows(); }

    QAccessibleInterface* focusChild() const override
    {
        const Form1Window* w = form();
        if (w && board().hasFocus() && w->boardRow() >= 1 && w->boardRow() <= checkedRows())
            return row(w->boardRow());
        return nullptr;
    }

    QAccessibleInterface* child(int index) const override
    {
        // Child indexes start at 0 and rows at 1, so index 0 is row 1.
        if (index < 0 || index >= checkedRows())
            return nullptr;
        return row(index + 1);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Looks only among items already made. An item stays registered if the current row goes
        // back, so one beyond the checked rows answers -1: with current row 3, the item of row 3
        // is no child.
        for (const auto& [row, id] : m_rows)
            if (QAccessible::accessibleInterface(id) == child)
                return row <= checkedRows() ? row - 1 : -1;
        return -1;
    }

    // The item of row r, made when first asked for.
    QAccessibleInterface* row(int r) const
    {
        // The row is not checked against checkedRows(): child() does that first, while
        // checkedRowFace() comes straight here. Reusing the stored id keeps one item per row.
        auto it = m_rows.find(r);
        if (it == m_rows.end())
            it = m_rows.emplace(r, QAccessible::registerAccessibleInterface(new RowFace(*this, r))).first;
        return QAccessible::accessibleInterface(it->second);
    }

private:
    mutable std::map<int, QAccessible::Id> m_rows;
};

QWindow* RowFace::window() const { return m_board.window(); }

QAccessibleInterface* RowFace::parent() const { return const_cast<BoardFace*>(&m_board); }

QString RowFace::text(QAccessible::Text t) const
{
    // Always asks for the score, since these items stand for checked rows. The name is empty if
    // the row has no guess pegs.
    return t == QAccessible::Name ? describeRow(m_board.board(), m_row, true) : QString();
}

QRect RowFace::rect() const
{
    // The band of the board the row's pegs stand in, on the screen.
    const rt::PictureBox& board = m_board.board();
    const QRect inside = board.insideRect();
    const QRect band(inside.left(), inside.top() + rt::pixels(board::rowTop(rt::Int16(m_row))), inside.width(),
                     rt::pixels(board::kRowPitch));
    return QRect(board.mapToGlobal(band.topLeft()), band.size());
}

QAccessible::State RowFace::state() const
{
    // The current row of the list while the board has the focus, or the
    // row just checked while the keys play.
    QAccessible::State s;
    s.focusable = true;
    if (Form1Window* w = m_board.form())
        s.focused = w->keyboardPlay().focusedRow() == m_row || (m_board.board().hasFocus() && w->boardRow() == m_row);
    return s;
}

QAccessibleInterface* faceFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    Form1Window* w = widget ? windowOf(widget) : nullptr;
    if (!w)
        return nullptr;
    // The window is a frame with its title, as a main window is: a plain
    // top-level widget would be a filler, which Orca 48 and later do not
    // take for a window of its own.
    if (object == w)
        return new QAccessibleWidget(w, QAccessible::Window);
    if (object == w->PicPrecedente)
        return new BoardFace(w->PicPrecedente);
    // Faces may be asked for while the window is still being built.
    for (int n = 1; n <= 5; ++n)
        if (w->ImgOggetto.has(n) && object == &w->ImgOggetto(n))
            return new SlotFace(&w->ImgOggetto(n));
    return nullptr;
}

} // namespace

void installAccessibleFaces()
{
    // The initializer of a local static runs once, however many windows are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(faceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* checkedRowFace(Form1Window& window, int row)
{
    // The cast gives null if Qt answers with no interface or one of another class.
    auto* board = dynamic_cast<BoardFace*>(QAccessible::queryAccessibleInterface(window.PicPrecedente));
    return board ? board->row(row) : nullptr;
}

} // namespace window
