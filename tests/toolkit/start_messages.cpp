// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the toolkit prints: the messages of the application object's start,
// held back while it starts, go out once it has started, and every later
// message goes out as it comes; the notices about the runtime directory do
// not. The program starts the toolkit with its standard error going to a
// file, warns, and reads the file back; it exits with status 0 when the
// file holds what it should, and says what it holds otherwise.
//
// Run with QT_SCALE_FACTOR_ROUNDING_POLICY=Bogus, which Qt warns of while
// the application object starts, with QT_FORCE_STDERR_LOGGING=1, so that
// Qt writes its messages to standard error whatever it is connected to, and
// with QT_MESSAGE_PATTERN=%{message}.

#include "toolkit/toolkit.h"

#include <QFile>
#include <QTemporaryFile>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

int main(int, char** argv)
{
    QTemporaryFile written;
    if (!written.open()) {
        std::fprintf(stderr, "start_messages: no file to write to\n");
        return 2;
    }
    const int savedError = dup(STDERR_FILENO);
    std::fflush(stderr);
    dup2(written.handle(), STDERR_FILENO);

    int status = 0;
    QByteArray printed;
    {
        toolkit::StartOptions options;
        options.fonts = toolkit::StartFonts::System;
        toolkit::Toolkit toolkit(argv[0], options);
        qWarning("a warning after the start");
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-nobody'");
        qCritical("another message after it");
        std::fflush(stderr);
        dup2(savedError, STDERR_FILENO);
        QFile file(written.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        printed = file.readAll();
    }

    const QList<QByteArray> lines = printed.split('\n');
    const bool expected = lines.size() == 4 && lines[0].startsWith("Unknown scale factor rounding policy: Bogus.")
                          && lines[1] == "a warning after the start" && lines[2] == "another message after it"
                          && lines[3].isEmpty();
    if (!expected) {
        std::fprintf(stderr,
                     "FAIL: expected the start's warning of the rounding policy, then \"a warning after the start\" "
                     "and \"another message after it\", and nothing else; printed:\n%s\n",
                     printed.constData());
        status = 1;
    } else {
        std::printf("printed as expected:\n%s", printed.constData());
    }
    return status;
}
