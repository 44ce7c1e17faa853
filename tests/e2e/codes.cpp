// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codes.h"

#include <algorithm>

namespace e2e {

// Scores a guess against a secret code and narrows the set of codes that could still be the
// secret. A Candidates starts from its own copy of allCodes, and each observe scores the remaining
// codes as if they were the secret, dropping those whose result differs from the one seen.
Score score(const Code& secret, const Code& guess)
{
    Score s;
    for (std::size_t i = 0; i < 5; ++i)
        s.blacks += guess[i] == secret[i];
    for (std::size_t i = 0; i < 5; ++i) {
        if (guess[i] == secret[i])
            continue;
        bool elsewhere = false;
        for (std::size_t j = 0; j < 5; ++j)
            elsewhere = elsewhere || (j != i && secret[j] == guess[i]);
        s.whites += elsewhere;
    }
    return s;
}

const std::vector<Code>& allCodes()
{
    static const std::vector<Code> codes = [] {
        std::vector<Code> all;
        for (int n = 0; n < 1024; ++n) {
            Code c;
            // Each colour takes two bits of n, slot 1 the highest pair, and the 1 added turns 0..3
            // into 1..4. For n = 27 the pairs are 0, 0, 1, 2, 3, which gives the code 1 1 2 3 4.
            for (std::size_t i = 0; i < 5; ++i)
                c[i] = (n >> (2 * (4 - i)) & 3) + 1;
            all.push_back(c);
        }
        return all;
    }();
    return codes;
}

std::string digits(const Code& code)
{
    std::string s;
    for (int c : code)
        s += static_cast<char>('0' + c);
    return s;
}

std::string describe(const Score& s)
{
    return std::to_string(s.blacks) + " black, " + std::to_string(s.whites) + " white";
}

void Candidates::observe(const Code& guess, const Score& seen)
{
    std::erase_if(m_left, [&](const Code& c) { return !(score(c, guess) == seen); });
}

bool Candidates::contains(const Code& code) const
{
    return std::find(m_left.begin(), m_left.end(), code) != m_left.end();
}

} // namespace e2e
