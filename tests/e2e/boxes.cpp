// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scenarios.h"

#include <X11/keysym.h>

#include <iostream>

namespace e2e {

void boxDestroyedFromOutside(Context& c)
{
    Game game(c.x, c.settings, c.art);
    // The decoy's answer, a box of the game's; another client destroys it.
    game.click(layout::kCheatText.cx(), layout::kCheatText.cy());
    game.focusWindow();
    game.x().type(c.settings.decoy.empty() ? "x" : c.settings.decoy);
    game.sync("typing into the cheat box");
    game.click(layout::kCheat.cx(), layout::kCheat.cy());
    const Window box = *waitFor("a message box after CHEAT", [&] { return game.messageBox(); });
    XDestroyWindow(c.x.display(), box);
    XSync(c.x.display(), False);
    // The box is closed, as if answered: the window takes input again.
    waitFor("the game to take input after its box was destroyed", [&] { return !game.messageBox(); });
    // The game closes the box once it is told of its end, in a step of its
    // own after that news; the exposure it repaints along with the news may
    // come before that step, a second one comes after it.
    game.sync("the box destroyed");
    game.sync("the box closed");
    game.drop(2, 3);
    game.focusWindow();
    game.x().tap(XK_Escape);
    const int status = game.awaitEndWithoutBox("the game to end on Esc after its box was destroyed");
    expect(status == 0, "after its box was destroyed, Esc ended the game with " + describeStatus(status));
    game.expectQuiet();
    std::cout << "  a box destroyed by another client is closed; the game went on and ended on Esc" << std::endl;
}

} // namespace e2e
