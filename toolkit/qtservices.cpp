// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qtservices.h"

#include "runtime/fonts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QAbstractButton>

#include <chrono>

namespace toolkit {

void ClockRandom::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_engine.seed(seed);
}

float ClockRandom::next()
{
    // 24 random bits make every single-precision step below 1 equally likely
    // and can never round up to 1.
    return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

void QtMessageBox::show(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    // The same on every desktop: the window's font, a plain "OK" (a theme
    // may add a shortcut mark), and no icon on the button either.
    box.setFont(rt::defaultFont());
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
    box.exec();
}

void QtProgramEnd::end(int status) { QCoreApplication::exit(status); }

} // namespace toolkit
