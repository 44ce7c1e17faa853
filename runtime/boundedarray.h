// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/errors.h"

#include <array>

namespace rt {

// A fixed array with declared bounds Lo..Hi; an index outside them raises
// SubscriptOutOfRange. Elements start value-initialised (0 or empty).
template <typename T, int Lo, int Hi>
class BoundedArray
{
public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    T& operator()(int index) { return m_items[offset(index)]; }
    const T& operator()(int index) const { return m_items[offset(index)]; }

private:
    static std::size_t offset(int index)
    {
        if (index < Lo || index > Hi)
            raise(ErrorCode::SubscriptOutOfRange);
        return static_cast<std::size_t>(index - Lo);
    }

    std::array<T, Hi - Lo + 1> m_items{};
};

} // namespace rt
