# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The X server of the start tests that run the real program."""

import os
import subprocess


def start_xvfb():
    """An Xvfb server on a display number nobody uses: Xvfb picks one and
    writes it once it takes connections. The server and its number, which
    is empty when it did not start. No auto-repeat (-r): a key that a
    loaded machine releases late is still one key."""
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-nolisten", "tcp", "-noreset", "-r", "-screen", "0",
                               "1024x768x24"], pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writer)
    with os.fdopen(reader) as numbers:
        number = numbers.readline().strip()
    return server, number
