// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1window.h"

#include "artwork/artwork.h"
#include "runtime/fonts.h"
#include "runtime/units.h"
#include "window/accessibility.h"
#include "window/boardgeometry.h"
#include "window/colours.h"
#include "window/description.h"
#include "window/pictures.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace window {

namespace {

void place(QWidget* control, const description::Place& p) { rt::placeInTwips(control, p.left, p.top, p.width, p.height); }

} // namespace

Form1Window::Form1Window(rt::Runtime& runtime, Form1Events& events) : rt::Form(runtime)
{
    installAccessibleFaces();
    setFormProperties();
    createControls();
    placeControls();
    setControlProperties();
    setPictures();
    arrangeStackingAndTabOrder();
    nameControls();
    bindEvents(events);
    takeKeys();
}

void Form1Window::setFormProperties()
{
    // Controls without a font of their own use the run time's default font.
    setCaption(QStringLiteral("CROMIVO"));
    setClientSizeInTwips(description::kClientWidth, description::kClientHeight);
    setBackColor(rt::oleColour(0x00FFFFC0));
    setFont(rt::defaultFont());
}

void Form1Window::createControls()
{
    // In stored order, front-most first; the arrays are filled by index.
    ChkMantieni = new rt::CheckBox(this);
    VScroll1 = new rt::VScrollBar(this);
    Command1 = new rt::CommandButton(this);
    Text6 = new rt::TextBox(this);
    Text5 = new rt::TextBox(this);
    Text4 = new rt::TextBox(this);
    Text3 = new rt::TextBox(this);
    Text2 = new rt::TextBox(this);
    Text1 = new rt::TextBox(this);
    CmdUscita = new rt::CommandButton(this);
    CmdVerifica = new rt::CommandButton(this);
    PicPrecedente = new rt::PictureBox(this);
    Picture1 = new rt::PictureBox(this);
    auto makeArray = [this](rt::ControlArray<rt::Image>& array, int first, int last) {
        std::vector<rt::Image*> byIndex(std::size_t(last + 1));
        for (int n = last; n >= first; --n)
            byIndex[std::size_t(n)] = new rt::Image(this, n);
        for (int n = first; n <= last; ++n)
            array.add(n, byIndex[std::size_t(n)]);
    };
    makeArray(ImgOgCol, 0, 4);
    makeArray(ImgColore, 1, 4);
    // Image2 stands between slot 2 and slot 1 in the stored order.
    std::vector<rt::Image*> slots(6);
    for (int n = 5; n >= 2; --n)
        slots[std::size_t(n)] = new rt::Image(this, n);
    Image2 = new rt::Image(this);
    slots[1] = new rt::Image(this, 1);
    for (int n = 1; n <= 5; ++n)
        ImgOggetto.add(n, slots[std::size_t(n)]);
}

void Form1Window::placeControls()
{
    // Left, Top, Width, Height in twips.
    place(ChkMantieni, description::kChkMantieni.place);
    rt::placeInTwips(VScroll1, 9500, 0, 375, 6500);
    place(Command1, description::kCommand1.place);
    rt::placeInTwips(Text6, 360, 5760, 1815, 408);
    for (int n = 1; n <= 5; ++n)
        rt::placeInTwips(codeBoxes()[std::size_t(n - 1)], 840 * (n - 1), 1080, 615, 285);
    place(CmdUscita, description::kCmdUscita.place);
    place(CmdVerifica, description::kCmdVerifica.place);
    PicPrecedente->setGeometryInTwips(4440, 0, 5100, 6500);
    Picture1->setGeometryInTwips(4200, 840, 135, 15);
    for (int n = 0; n <= 4; ++n)
        rt::placeInTwips(&ImgOgCol(n), 840 * n, 2760, 384, 384);
    for (int n = 1; n <= 4; ++n)
        rt::placeInTwips(&ImgColore(n), 240 + 960 * (n - 1), 1680, 384, 384);
    for (int n = 1; n <= 5; ++n)
        rt::placeInTwips(&ImgOggetto(n), 840 * (n - 1), 480, 615, 615);
    rt::placeInTwips(Image2, 840, 840, 15, 375);
}

void Form1Window::setControlProperties()
{
    ChkMantieni->setCaption(QString::fromUtf8(description::kChkMantieni.caption));
    ChkMantieni->setBackColor(rt::oleColour(0x00F3C9CF));
    ChkMantieni->setValue(0);
    ChkMantieni->setMaskColor(rt::oleColour(0x00FFFF00));

    VScroll1->setMinimum(0);
    VScroll1->setMax(0);
    VScroll1->setValue(0);
    VScroll1->setSingleStep(100);
    // A page is a row of the board.
    VScroll1->setPageStep(board::kRowPitch);

    Command1->setCaption(QString::fromUtf8(description::kCommand1.caption));
    Command1->setFont(description::kCommand1.font.font());
    Text6->setFont(description::kText6Font.font());
    for (int n = 1; n <= 5; ++n) {
        rt::TextBox* box = codeBoxes()[std::size_t(n - 1)];
        box->setVisible(false);
        box->setText(QStringLiteral("Text%1").arg(n));
    }
    CmdUscita->setCaption(QString::fromUtf8(description::kCmdUscita.caption));
    CmdUscita->setFont(description::kCmdUscita.font.font());
    setCancelButton(CmdUscita);
    CmdVerifica->setCaption(QString::fromUtf8(description::kCmdVerifica.caption));
    CmdVerifica->setFont(description::kCmdVerifica.font.font());
    setDefaultButton(CmdVerifica);

    PicPrecedente->setBackColor(rt::oleColour(0x00C0C0C0));

    for (int n = 0; n <= 4; ++n)
        ImgOgCol(n).setVisible(false);
    for (int n = 1; n <= 4; ++n) {
        ImgColore(n).setAutomaticDrag(drags());
        rt::setTag(&ImgColore(n), QString::number(n));
    }
    for (int n = 1; n <= 5; ++n)
        rt::setTag(&ImgOggetto(n), QStringLiteral("0"));
}

void Form1Window::setPictures()
{
    // Built into the program, made once and shared.
    const Pictures& pictures = Pictures::get();
    setPicture(pictures.background);
    setWindowIcon(pictures.windowIcon);
    ChkMantieni->setPicture(pictures.background);
    PicPrecedente->setPicture(pictures.background);
    for (int n = 0; n <= 4; ++n)
        ImgOgCol(n).setPicture(pictures.slotArt[n]);
    for (int n = 1; n <= 4; ++n) {
        ImgColore(n).setPicture(pictures.tileArt[n]);
        ImgColore(n).setDragIcon(pictures.pointers[n], artwork::pointerHotSpot());
    }
}

void Form1Window::arrangeStackingAndTabOrder()
{
    arrangeStacking({ChkMantieni, VScroll1, Command1, Text6, Text5, Text4, Text3, Text2, Text1, CmdUscita,
                     CmdVerifica, PicPrecedente, Picture1, &ImgOgCol(4), &ImgOgCol(3), &ImgOgCol(2),
                     &ImgOgCol(1), &ImgOgCol(0), &ImgColore(4), &ImgColore(3), &ImgColore(2), &ImgColore(1),
                     &ImgOggetto(5), &ImgOggetto(4), &ImgOggetto(3), &ImgOggetto(2), Image2, &ImgOggetto(1)});
    // By TabIndex.
    arrangeTabOrder({Picture1, PicPrecedente, CmdVerifica, CmdUscita, Text1, Text2, Text3, Text4, Text5, Text6,
                     Command1, VScroll1, ChkMantieni});
}

void Form1Window::nameControls()
{
    // Names for assistive tools, in the game's language. They change nothing
    // on the screen. Buttons and the check box are named by their captions,
    // as Qt names them, so that a player who speaks to the computer can say
    // what the screen shows; a description says what each does.
    ChkMantieni->setAccessibleDescription(QStringLiteral("Riporta i colori di questa prova nella prossima"));
    VScroll1->setAccessibleName(QStringLiteral("Scorrimento del tabellone"));
    Command1->setAccessibleDescription(QStringLiteral("Trucco: rivela il codice se la parola d'ordine è giusta"));
    Text6->setAccessibleName(QStringLiteral("Parola d'ordine"));
    nameCodeBoxes();
    for (rt::TextBox* box : codeBoxes())
        connect(box, &QLineEdit::textChanged, this, &Form1Window::nameCodeBoxes);
    CmdUscita->setAccessibleDescription(QStringLiteral("Esci dal gioco"));
    CmdVerifica->setAccessibleDescription(QStringLiteral("Controlla la combinazione delle cinque caselle"));
    PicPrecedente->setAccessibleName(QStringLiteral("Tabellone delle prove"));
    Picture1->setAccessibleName(QStringLiteral("Separatore"));
    setAccessibleDescription(QStringLiteral(
        "Con la tastiera: frecce sinistra e destra per scegliere la casella, 1 rosso, 2 verde, 3 blu, "
        "4 giallo per colorarla, Invio per verificare, Esc per uscire"));
    Image2->setAccessibleName(QStringLiteral("Separatore"));
    for (int n = 0; n <= 4; ++n)
        ImgOgCol(n).setAccessibleName(QStringLiteral("Modello %1").arg(colourName(n)));
    for (int n = 1; n <= 4; ++n) {
        ImgColore(n).setAccessibleName(QStringLiteral("Colore %1").arg(colourName(n)));
        ImgColore(n).setAccessibleDescription(QStringLiteral("Trascinalo su una casella"));
    }
    // A slot is named after the colour in its Tag (see the accessible faces
    // and eventFilter).
}

void Form1Window::bindEvents(Form1Events& events)
{
    // No other event of the window or its controls is handled.
    onLoad([&events] { events.Form_Load(); });
    onActivate([&events] { events.Form_Activate(); });
    connect(CmdVerifica, &QPushButton::clicked, this, dispatched([&events] { events.CmdVerifica_Click(); }));
    connect(Command1, &QPushButton::clicked, this, dispatched([&events] { events.Command1_Click(); }));
    connect(CmdUscita, &QPushButton::clicked, this, dispatched([&events] { events.CmdUscita_Click(); }));
    connect(VScroll1, &QScrollBar::valueChanged, this, dispatched([&events] { events.VScroll1_Change(); }));
    for (int n = 1; n <= 5; ++n) {
        ImgOggetto(n).onDragDrop(drags(), [this, &events, n](rt::Image& source, float x, float y) {
            auto procedure = [&] {
                runtime().dispatch([&events, n, &source, x, y] {
                    events.ImgOggetto_DragDrop(static_cast<rt::Int16>(n), source, x, y);
                });
            };
            // A colour key raises the drop itself (see the keys' paint).
            if (m_keys.painting())
                m_announcements.drop(n, procedure);
            else
                m_announcements.mouseDrop(n, procedure);
        });
    }
}

void Form1Window::rowPrepared(rt::Int16 row)
{
    m_row = row;
    m_boardRow = row - 1;
    m_keys.rowPrepared();
    m_announcements.rowPrepared(row, [this](int r) { m_keys.focusCheckedRow(r); });
}

void Form1Window::nameCodeBoxes()
{
    // A code box shown says its digit and its colour in its name, whatever a
    // screen reader makes of its selected text; a hidden one gives nothing
    // away.
    for (int n = 1; n <= 5; ++n) {
        rt::TextBox* box = codeBoxes()[std::size_t(n - 1)];
        QString name = QStringLiteral("Codice segreto, posizione %1").arg(n);
        if (box->isVisibleTo(this)) {
            const QString text = box->text();
            bool digit = false;
            const int colour = text.toInt(&digit);
            name += QStringLiteral(": ") + text;
            if (digit && gameColour(colour))
                name += QStringLiteral(", ") + colourName(colour);
        }
        if (box->accessibleName() != name)
            box->setAccessibleName(name);
    }
}

void Form1Window::enterRefused(rt::CommandButton* target)
{
    if (target != CmdVerifica)
        return;
    // VERIFICA waits for a colour on every slot, and for one placed anew on
    // a row that starts with the kept colours.
    bool empty = false;
    for (int n = 1; n <= 5; ++n)
        empty = empty || rt::tag(&ImgOggetto(n)) == QLatin1String("0");
    m_announcements.enterRefused(empty ? QStringLiteral("Non si può verificare: ci sono caselle vuote")
                                       : QStringLiteral("Non si può verificare: posa di nuovo un colore"));
}

bool Form1Window::walkBoard(QKeyEvent* event)
{
    // The checked rows are a list to walk, each row read alone.
    const int last = m_row - 1;
    if (last < 1 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    int row = m_boardRow;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(1, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(last, row + 1);
        break;
    case Qt::Key_Home:
        row = 1;
        break;
    case Qt::Key_End:
        row = last;
        break;
    default:
        return false;
    }
    // At either end a key that goes no farther tells nothing.
    if (row != m_boardRow) {
        m_boardRow = row;
        m_announcements.rowFocused(row);
    }
    return true;
}

void Form1Window::takeKeys()
{
    // The cursor's keys act wherever the focus is: they are looked at before
    // the control that has the focus, or the window itself, gets them. The
    // same filter keeps each slot's name up with its Tag.
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
}

void Form1Window::scrollBoard(QWheelEvent* event)
{
    // Each notch of the wheel over the board is one arrow of its scroll
    // bar: the bar's small change, within its range, and the bar's change
    // event moves the board. Finer wheels add up to notches.
    if (!VScroll1->isEnabled() || VScroll1->maximum() <= VScroll1->minimum()) {
        m_wheelTurned = 0;
        return;
    }
    const int notch = QWheelEvent::DefaultDeltasPerStep;
    const int turned = event->inverted() ? -event->angleDelta().y() : event->angleDelta().y();
    if ((turned > 0 && m_wheelTurned < 0) || (turned < 0 && m_wheelTurned > 0))
        m_wheelTurned = 0;
    m_wheelTurned += turned;
    for (; m_wheelTurned >= notch; m_wheelTurned -= notch)
        VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    for (; m_wheelTurned <= -notch; m_wheelTurned += notch)
        VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void Form1Window::paintEvent(QPaintEvent* event)
{
    rt::Form::paintEvent(event);
    QPainter painter(this);
    m_keys.paint(painter);
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_keys.handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && watched == PicPrecedente && walkBoard(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusIn && watched == PicPrecedente && m_boardRow > 0) {
        // After the toolkit has told of the board taking the focus: the row
        // it stands on, as a list's current item.
        QTimer::singleShot(0, this, [this] {
            if (PicPrecedente->hasFocus())
                m_announcements.rowFocused(m_boardRow);
        });
    }
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched != this) {
        for (rt::TextBox* box : codeBoxes())
            if (watched == box) {
                nameCodeBoxes();
                if (event->type() == QEvent::Show)
                    m_announcements.codeShown();
            }
    }
    if (event->type() == QEvent::WindowDeactivate && watched == this)
        m_announcements.windowDeactivated();
    if (event->type() == QEvent::WindowActivate && watched == this)
        m_announcements.windowActivated();
    if (event->type() == QEvent::Wheel && watched == PicPrecedente) {
        scrollBoard(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::DynamicPropertyChange) {
        auto* slot = qobject_cast<rt::Image*>(watched);
        const bool isSlot = slot && slot->index() >= 1 && slot->index() <= 5 && &ImgOggetto(slot->index()) == slot;
        if (isSlot && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == rt::kTag)
            m_announcements.slotChanged(slot->index());
    }
    return rt::Form::eventFilter(watched, event);
}

} // namespace window
