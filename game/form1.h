// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/cheatsettings.h"
#include "game/rules.h"
#include "runtime/boundedarray.h"
#include "runtime/runtime.h"
#include "runtime/services.h"
#include "runtime/variant.h"
#include "window/form1window.h"

namespace game {

// The form's module: the form-level state and the event procedures of the
// main window. It owns the window and is the handler of all its events.
class Form1 : public window::Form1Events
{
public:
    Form1(rt::Runtime& runtime, rt::RandomSource& random, CheatSettings cheat);

    window::Form1Window& window() { return m_window; }

    // Form-level variables. The procedures own them; they are open so that
    // tests can look at the game as it stands.
    rt::Int16 Tentativo = 0;
    rt::Variant Bianchi;
    rt::Int16 Neri = 0;
    rt::Int16 Indice = 0;
    rt::Int16 ColoreScelto = 0;
    rt::BoundedArray<rt::Variant, 0, 5> ColoriSalvati;
    rt::BoundedArray<rt::Int16, 0, 5> Codice;

    void Form_Load() override;
    void Form_Activate() override;
    void CmdVerifica_Click() override;
    void ImgOggetto_DragDrop(rt::Int16 Index, rt::Image& Source, float X, float Y) override;
    void Command1_Click() override;
    void CmdUscita_Click() override;
    void VScroll1_Change() override;

private:
    void PreparaRiga();

    // Runs body for Indice = 1 to bound; the bound is read once, and Indice
    // is left at bound + 1.
    template <typename Body>
    void forIndice(rt::Int16 bound, Body body)
    {
        for (Indice = 1; Indice <= bound; Indice = rt::add16(Indice, 1))
            body();
    }

    // A slot's Tag read as a number.
    double slotNumber(rt::Int16 slot) const;
    QString slotTag(rt::Int16 slot) const;

    // History board operations.
    void setFillColourFor(double colourNumber);
    void drawGuessPeg(rt::Int16 slot, rt::FillStyle style, double colourNumber);
    void drawScorePeg(rt::Int16 position, const QColor& colour);
    void growBoard();

    rt::Runtime& m_runtime;
    rt::RandomSource& m_random;
    CheatSettings m_cheat;
    window::Form1Window m_window;
};

} // namespace game
