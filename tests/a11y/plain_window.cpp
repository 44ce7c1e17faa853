// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain Qt Widgets program, started as the game is: what the toolkit
// alone does about accessibility, which the game is compared with.
//   plain_window TITLE
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("PLAIN"));
    window.resize(200, 80);
    auto* button = new QPushButton(QStringLiteral("VERIFICA"), &window);
    button->move(10, 10);
    window.show();
    return QApplication::exec();
}
