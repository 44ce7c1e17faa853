// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/recorders.h"
#include "window/form1window.h"

#include <QStringList>
#include <QTest>

// Records which events the window raised, and when.
struct RecordedEvents : window::Form1Events
{
    QStringList order;
    // Starts true so that a test expecting false also fails when Form_Load never ran.
    bool visibleAtLoad = true;
    // Null until Fixture's constructor body sets it; a Load raised before then records
    // visibleAtLoad as false.
    window::Form1Window* window = nullptr;
    struct Drop
    {
        int index;
        rt::Image* source;
        float x, y;
    };
    QList<Drop> drops;

    void Form_Load() override
    {
        order << "Load";
        visibleAtLoad = window && window->isVisible();
    }
    void Form_Activate() override { order << "Activate"; }
    void CmdVerifica_Click() override { order << "CmdVerifica_Click"; }
    void ImgOggetto_DragDrop(rt::Int16 Index, rt::Image& Source, float X, float Y) override
    {
        order << "ImgOggetto_DragDrop";
        // Each drop adds one entry to both lists, so the nth "ImgOggetto_DragDrop" in order
        // belongs to drops[n - 1]. The source is kept as a pointer, usable only while that image
        // exists.
        drops.append({Index, &Source, X, Y});
    }
    void Command1_Click() override { order << "Command1_Click"; }
    void CmdUscita_Click() override { order << "CmdUscita_Click"; }
    void VScroll1_Change() override { order << "VScroll1_Change"; }
};

// A window with recorders for every outside service.
struct Fixture
{
    RecordingMessageBox messages;
    RecordingProgramEnd programEnd;
    rt::Runtime runtime{messages, programEnd};
    RecordedEvents events;
    // Declared last because members are built in order: runtime and events must exist before the
    // window receives them, and they outlive it.
    window::Form1Window window{runtime, events};

    Fixture() { events.window = &window; }

    void start()
    {
        window.start();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};
