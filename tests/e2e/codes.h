// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Codes and the game's own scoring rule, as the player bot reasons with them.

#include <array>
#include <string>
#include <vector>

namespace e2e {

// Five colours 1..4 (red, green, blue, yellow), slot 1 first.
using Code = std::array<int, 5>;

struct Score
{
    int blacks = 0;
    int whites = 0;
    friend bool operator==(const Score&, const Score&) = default;
};

// The game's rule: a black for each slot that holds the code's colour; then,
// for each other slot, a white when its colour stands at any other position
// of the code, matched or not, counted before or not.
Score score(const Code& secret, const Code& guess);

// The 1024 codes.
const std::vector<Code>& allCodes();

std::string digits(const Code& code);
std::string describe(const Score& score);

// The codes that agree with every score seen so far.
class Candidates
{
public:
    Candidates() : m_left(allCodes()) {}

    // Keeps the codes under which the guess would have scored so.
    void observe(const Code& guess, const Score& seen);
    bool contains(const Code& code) const;
    const std::vector<Code>& left() const { return m_left; }

private:
    std::vector<Code> m_left;
};

} // namespace e2e
