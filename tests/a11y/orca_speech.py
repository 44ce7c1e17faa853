#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Orca with its speech logged, and writes each utterance to a file the
moment Orca speaks it.

    orca_speech.py SPEECH DEBUG ORCA [ARGS...]

Orca is started as ORCA ARGS --debug-file TERMINAL, where TERMINAL is a
pseudo-terminal of ours: Orca writes its debug file through a buffer of a
few kilobytes, which a reader would see only in pieces, but it writes a
terminal a line at a time. Every line goes to DEBUG as it comes; each
"SPEECH OUTPUT" line's utterance goes to SPEECH, one line each. The exit
status is Orca's.
"""

import os
import pty
import re
import select
import subprocess
import sys
import tty

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")


def main():
    speech_path, debug_path, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    leader, terminal = pty.openpty()
    tty.setraw(terminal)
    # The terminal stays open here too: Orca opens it only once it has
    # started, and a terminal that nobody holds open cannot be read.
    orca = subprocess.Popen(command + ["--debug-file", os.ttyname(terminal)],
                            stdin=subprocess.DEVNULL)
    with open(debug_path, "wb") as debug, open(speech_path, "w", encoding="utf-8") as speech:
        pending = b""
        while True:
            ready, _, _ = select.select([leader], [], [], 0.2)
            data = os.read(leader, 65536) if ready else b""
            if not data:
                if orca.poll() is not None:
                    break
                continue
            debug.write(data)
            debug.flush()
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                found = UTTERANCE.search(line.decode("utf-8", "replace").rstrip("\r"))
                if found:
                    speech.write(found.group(1) + "\n")
                    speech.flush()
    sys.exit(orca.returncode)


main()
