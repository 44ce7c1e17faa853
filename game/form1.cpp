// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/form1.h"

#include "window/boardgeometry.h"
#include "window/colours.h"

namespace game {

namespace board = window::board;

using rt::Int16;

Form1::Form1(rt::Runtime& runtime, rt::RandomSource& random, CheatSettings cheat)
    : m_runtime(runtime), m_random(random), m_cheat(std::move(cheat)), m_window(runtime, *this)
{
}

double Form1::slotNumber(Int16 slot) const { return rt::toNumber(slotTag(slot)); }

QString Form1::slotTag(Int16 slot) const
{
    return rt::toText(rt::readMember(&m_window.ImgOggetto(slot), rt::kTag));
}

void Form1::Form_Load()
{
    m_random.randomize();
    for (Int16 position = 1; position <= 5; ++position) {
        const float r = m_random.next();
        // With r from 0 up to but not including 1 this gives 1 to 4: 0.6 becomes 2.4, then 2, then
        // 3.
        Codice(position) = rt::toInt16(rt::intPart(r * 4.0f) + 1);
    }
}

void Form1::Form_Activate()
{
    for (int position = 1; position <= 5; ++position)
        m_window.codeBoxes()[std::size_t(position - 1)]->setText(rt::toText(Codice(position)));
    // PreparaRiga adds one, so the first row is attempt 1.
    Tentativo = 0;
    m_window.PicPrecedente->setAutoRedraw(true);
    PreparaRiga();
}

void Form1::PreparaRiga()
{
    auto& w = m_window;

    // Slots: empty them, or put back the guess saved by the last check. Any
    // value but 0 keeps; only 1 draws the kept colours below.
    if (w.ChkMantieni->value() == 0) {
        forIndice(5, [&] { w.ImgOggetto(Indice).setPicture(w.ImgOgCol(0).picture()); });
        forIndice(5, [&] { rt::setTag(&w.ImgOggetto(Indice), rt::toText(Int16(0))); });
    } else {
        // Scoring sets matched tags to 0, so only the saved copies can restore the whole guess.
        forIndice(5, [&] { rt::setTag(&w.ImgOggetto(Indice), rt::toText(ColoriSalvati(Indice))); });
    }

    // Counted before the board grows or pegs are drawn, since both go by the new row's number.
    Tentativo = rt::add16(Tentativo, 1);

    if (Tentativo > 10)
        growBoard();

    if (w.ChkMantieni->value() == 1)
        forIndice(5, [&] { drawGuessPeg(Indice, rt::FillStyle::DiagonalCross, slotNumber(Indice)); });

    // Only a drop enables the check again, so a kept guess still needs one drop. That drop also
    // makes the fill solid after the hatched pegs above, as the score pegs need.
    w.CmdVerifica->setEnabled(false);
    w.rowPrepared(Tentativo);

    // A failed check on attempt 25 brings the count to 26 and ends the game.
    if (Tentativo > 25) {
        m_runtime.msgBox(QStringLiteral("BASTA NON SAI GIOCARE RITIRATI !!"), QStringLiteral("FINE GIOCO"));
        m_runtime.end();
    }
}

void Form1::ImgOggetto_DragDrop(Int16 Index, rt::Image& Source, float, float)
{
    auto& w = m_window;
    ColoreScelto = rt::toInt16(rt::readMember(&Source, rt::kTag));
    w.ImgOggetto(Index).setPicture(w.ImgOgCol(ColoreScelto).picture());
    rt::setTag(&w.ImgOggetto(Index), rt::toText(ColoreScelto));

    // Every tag is read on every drop; the test does not stop early.
    bool allFilled = true;
    for (Int16 slot = 1; slot <= 5; ++slot)
        allFilled = (slotNumber(slot) > 0) && allFilled;
    if (allFilled)
        w.CmdVerifica->setEnabled(true);

    drawGuessPeg(Index, rt::FillStyle::Solid, ColoreScelto);
}

void Form1::CmdVerifica_Click()
{
    auto& w = m_window;

    Bianchi = rt::Variant(Int16(0));
    Neri = 0;

    // The guess is saved before scoring changes any tag.
    if (w.ChkMantieni->value() == 1)
        forIndice(5, [&] { ColoriSalvati(Indice) = rt::Variant(slotTag(Indice)); });

    // An exact match's slot reads 0 from here on: that is what keeps it out
    // of the white count below, which passes over slots that read 0.
    forIndice(5, [&] {
        if (slotNumber(Indice) == Codice(Indice)) {
            Neri = rt::add16(Neri, 1);
            rt::setTag(&w.ImgOggetto(Indice), QStringLiteral("0"));
        }
    });

    if (Neri == 5) {
        if (const auto message = rules::verdict(Tentativo))
            m_runtime.msgBox(*message);
        m_runtime.end();
    }

    // Take code 1 1 2 3 4 and guess 1 2 2 2 1: slots 1 and 3 are black, and slots 2, 4 and 5 each
    // find their colour elsewhere, giving 3 whites. A slot yields one peg at most, so the total
    // stays within five.
    forIndice(5, [&] {
        const double colour = slotNumber(Indice);
        if (colour > 0 && rules::occursElsewhere(colour, Codice, Indice))
            Bianchi = Bianchi.plus(1);
    });

    forIndice(Neri, [&] { drawScorePeg(Indice, board::kBlack); });
    const Int16 whites = rt::toInt16(Bianchi);
    // Whites follow the blacks: with 2 blacks and 3 whites they take positions 3 to 5.
    forIndice(whites, [&] { drawScorePeg(rt::add16(Neri, Indice), board::kWhite); });

    PreparaRiga();
}

void Form1::Command1_Click()
{
    auto& w = m_window;
    const QString entry = w.Text6->text();
    if (CheatSettings::digestOf(entry) == m_cheat.phraseDigest) {
        for (rt::TextBox* box : w.codeBoxes())
            box->setVisible(true);
    } else if (entry == m_cheat.decoyWord) {
        m_runtime.msgBox(QStringLiteral("CRETINO"));
    } else {
        m_runtime.msgBox(QStringLiteral("HAI SBAGLIATO"));
    }
}

void Form1::CmdUscita_Click() { m_runtime.end(); }

void Form1::VScroll1_Change()
{
    // A scroll value of 30 puts the top at -30, moving the board up.
    m_window.PicPrecedente->setTop(static_cast<float>(rt::neg16(m_window.VScroll1->value())));
}

void Form1::setFillColourFor(double colourNumber)
{
    // A number outside 1..4 leaves the colour as it was.
    if (const window::GameColour* colour = window::gameColour(colourNumber))
        m_window.PicPrecedente->setFillColor(colour->fill);
}

void Form1::drawGuessPeg(Int16 slot, rt::FillStyle style, double colourNumber)
{
    auto* board = m_window.PicPrecedente;
    setFillColourFor(colourNumber);
    board->setFillStyle(style);
    board->circle(board::guessPegX(slot), board::rowY(Tentativo), board::kGuessPegRadius);
}

void Form1::drawScorePeg(Int16 position, const QColor& colour)
{
    // The fill style is left as the last drop set it: solid.
    auto* board = m_window.PicPrecedente;
    board->setFillColor(colour);
    board->circle(board::scorePegX(position), board::rowY(Tentativo), board::kScorePegRadius);
}

void Form1::growBoard()
{
    auto* board = m_window.PicPrecedente;
    auto* bar = m_window.VScroll1;
    board->setHeight(rt::addSingle(board->height(), board::kGrowth));
    bar->setEnabled(true);
    // The maximum rises before the value, because a scroll bar keeps its value within its range.
    bar->setMax(rt::add16(bar->max(), board::kGrowth));
    // The value always changes here, so the bar's change event scrolls the
    // board to its bottom before this returns.
    bar->setValue(bar->max());
}

} // namespace game
