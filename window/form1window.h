// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/picturebox.h"
#include "window/announcements.h"
#include "window/keyboardplay.h"

#include <array>

class QWheelEvent;

namespace window {

// The event procedures the window raises. The window knows nothing else of
// the game.
class Form1Events
{
public:
    virtual ~Form1Events() = default;
    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
    virtual void CmdVerifica_Click() = 0;
    virtual void ImgOggetto_DragDrop(rt::Int16 Index, rt::Image& Source, float X, float Y) = 0;
    virtual void Command1_Click() = 0;
    virtual void CmdUscita_Click() = 0;
    virtual void VScroll1_Change() = 0;
};

// The main window, built from its description: every control at its place
// with its stored properties, stacking, tab order, keys, drag arrangement
// and event bindings. Controls keep the names the procedures use.
class Form1Window : public rt::Form
{
    Q_OBJECT
public:
    Form1Window(rt::Runtime& runtime, Form1Events& events);

    rt::CheckBox* ChkMantieni = nullptr;
    rt::VScrollBar* VScroll1 = nullptr;
    rt::CommandButton* Command1 = nullptr;
    rt::TextBox* Text6 = nullptr;
    rt::TextBox* Text5 = nullptr;
    rt::TextBox* Text4 = nullptr;
    rt::TextBox* Text3 = nullptr;
    rt::TextBox* Text2 = nullptr;
    rt::TextBox* Text1 = nullptr;
    rt::CommandButton* CmdUscita = nullptr;
    rt::CommandButton* CmdVerifica = nullptr;
    rt::PictureBox* PicPrecedente = nullptr;
    rt::PictureBox* Picture1 = nullptr;
    rt::ControlArray<rt::Image> ImgOgCol;   // 0..4, the artwork store
    rt::ControlArray<rt::Image> ImgColore;  // 1..4, the colour tiles
    rt::ControlArray<rt::Image> ImgOggetto; // 1..5, the guess slots
    rt::Image* Image2 = nullptr;

    // The hidden code boxes Text1 to Text5, in the order of the code.
    std::array<rt::TextBox*, 5> codeBoxes() const { return {Text1, Text2, Text3, Text4, Text5}; }

    // Play with the keys: the cursor on the slots.
    const KeyboardPlay& keyboardPlay() const { return m_keys; }
    // What assistive tools are told of the window.
    Announcements& announcements() { return m_announcements; }
    // The game has prepared a row, the attempt now played: the cursor goes
    // back to slot 1, and the rows before it have been checked.
    void rowPrepared(rt::Int16 row);
    int currentRow() const { return m_row; }

    // The row of the board that its list of checked rows stands on, for
    // assistive tools: the row just checked, or the one the player moved to
    // with Up, Down, Home and End while the board has the focus; 0 before
    // any check.
    int boardRow() const { return m_boardRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterRefused(rt::CommandButton* target) override;

private:
    // The steps of building the window, in the order they run.
    void setFormProperties();
    void createControls();
    void placeControls();
    void setControlProperties();
    void setPictures();
    void arrangeStackingAndTabOrder();
    void nameControls();
    void bindEvents(Form1Events& events);
    void takeKeys();
    void scrollBoard(QWheelEvent* event);
    // Up, Down, Home and End on the board; true when it was one of them.
    bool walkBoard(QKeyEvent* event);
    void nameCodeBoxes();

    int m_row = 0;
    int m_boardRow = 0;
    int m_wheelTurned = 0; // wheel turn not yet made into notches
    Announcements m_announcements{*this};
    KeyboardPlay m_keys{*this};
};

} // namespace window
