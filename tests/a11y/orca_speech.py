#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Orca with its speech logged, and writes each utterance to a file the
moment Orca speaks it.

    orca_speech.py SPEECH DEBUG ORCA [ARGS...]

Orca is started as ORCA ARGS --debug-file TERMINAL, where TERMINAL is a
pseudo-terminal of ours: Orca writes its debug file through a buffer of a
few kilobytes, which a reader would see only in pieces, but it writes a
terminal a line at a time. Everything Orca writes goes to DEBUG as it comes;
each utterance goes to SPEECH as one line, where a line break inside the
utterance is written as \\n, a carriage return as \\r and a backslash as \\\\
(unescape() reads a line back). The exit status is Orca's; told to stop
(SIGTERM, SIGINT, SIGHUP), this ends Orca first. The speech server that Orca
starts leaves its starter at once, and so comes to us (we are the subreaper
of what Orca starts): once Orca has ended, so does what it left here.

Each entry of Orca's debug file begins with the time, "HH:MM:SS.ffffff - ",
and every line break inside an entry is followed by 18 blanks, the width of
the time. An utterance is an entry "SPEECH OUTPUT: 'TEXT'", where TEXT may
hold quotes and line breaks of its own, followed by nothing, by a voice's
name (" voice=NAME", Orca 43) or by the voice's settings as a dict, with a
blank before it or none; Orca 51 prints a long dict over several lines. An
entry is whole once a line that does not continue it has come, or once Orca
has written nothing more for a moment: it writes each entry at once.
"""

import ctypes
import os
import pty
import re
import select
import signal
import subprocess
import sys
import time
import tty

START = re.compile(r"(?:\d\d:\d\d:\d\d\.\d{6} - )?SPEECH OUTPUT: '")
CONTINUED = " " * 18
# What follows the closing quote of the text.
AFTER = re.compile(r"'(?: voice=[\w-]+)? ?(?:\{.*\})?\s*", re.DOTALL)
# An entry is taken as whole after this many seconds without more output.
QUIET = 0.05


def text_of(entry):
    """The utterance in an entry's lines, the first from just after the
    opening quote: the text up to the last quote that nothing but what may
    follow the text comes after. Should the entry not end so, its last lines
    are taken for lines that only looked as if they continued it."""
    for count in range(len(entry), 0, -1):
        text = "\n".join(entry[:count])
        quote = len(text)
        while (quote := text.rfind("'", 0, quote)) >= 0:
            if AFTER.fullmatch(text, quote):
                return text[:quote]
    return "\n".join(entry)


class Utterances:
    """Orca's debug output, line by line, into whole utterances."""

    def __init__(self):
        self.entry = None
        self.continues = False

    def line(self, line):
        """Takes one line without its line break; returns the utterances
        that it shows to be whole."""
        whole = []
        if self.entry is not None:
            if self.continues and line.startswith(CONTINUED):
                self.entry.append(line[len(CONTINUED):])
                return whole
            whole = self.end()
        found = START.match(line)
        if found:
            self.entry = [line[found.end():]]
            # Without the time in front, an entry has no way to go on.
            self.continues = found.group(0) != "SPEECH OUTPUT: '"
        return whole

    def may_continue(self, start):
        """Whether a line that begins so, not yet ended, may continue the
        open entry."""
        return bool(start) and self.entry is not None and self.continues and \
            CONTINUED.startswith(start[:len(CONTINUED)])

    def end(self):
        """Takes the open entry as whole."""
        if self.entry is None:
            return []
        entry, self.entry = self.entry, None
        return [text_of(entry)]


def escape(utterance):
    return utterance.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


def unescape(line):
    """An utterance from its line in the SPEECH file."""
    return re.sub(r"\\(.)", lambda found: {"n": "\n", "r": "\r"}.get(found.group(1), found.group(1)), line)


class Stop(Exception):
    pass


def stop(signum, frame):
    raise Stop()


STOPPING = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
PR_SET_CHILD_SUBREAPER = 36


def children():
    """The pids of our children, those that Orca left to us among them."""
    me = str(os.getpid())
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read()
        except OSError:
            continue
        # The parent's pid comes after the name in brackets and the state.
        if fields[fields.rindex(")") + 2:].split()[1] == me:
            found.append(int(entry))
    return found


def end_children():
    """Ends our children and waits for them, also those that come to us
    meanwhile; those that have not ended after a few seconds are killed."""
    told = set()
    patience = time.monotonic() + 5
    while True:
        try:
            while os.waitpid(-1, os.WNOHANG)[0]:
                pass
        except ChildProcessError:
            return
        hurry = time.monotonic() > patience
        for pid in children():
            if pid not in told or hurry:
                try:
                    os.kill(pid, signal.SIGKILL if hurry else signal.SIGTERM)
                except ProcessLookupError:
                    pass
                told.add(pid)
        time.sleep(0.05)


def main():
    speech_path, debug_path, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    # Orca is told to stop by the same signals as we are; as the first
    # process of a PID namespace we get only those we handle. They wait
    # until Orca has started, so that it is never left behind.
    for signum in STOPPING:
        signal.signal(signum, stop)
    signal.pthread_sigmask(signal.SIG_BLOCK, STOPPING)
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    leader, terminal = pty.openpty()
    tty.setraw(terminal)
    # The terminal stays open here too: Orca opens it only once it has
    # started, and a terminal that nobody holds open cannot be read.
    orca = subprocess.Popen(command + ["--debug-file", os.ttyname(terminal)], stdin=subprocess.DEVNULL,
                            preexec_fn=lambda: signal.pthread_sigmask(signal.SIG_UNBLOCK, STOPPING))
    try:
        signal.pthread_sigmask(signal.SIG_UNBLOCK, STOPPING)
        with open(debug_path, "wb") as debug, open(speech_path, "w", encoding="utf-8") as speech:
            utterances = Utterances()

            def say(whole):
                for utterance in whole:
                    speech.write(escape(utterance) + "\n")
                speech.flush()

            def take(lines):
                for line in lines:
                    say(utterances.line(line.decode("utf-8", "replace").rstrip("\r")))

            pending = b""
            while True:
                ready, _, _ = select.select([leader], [], [], QUIET if utterances.entry is not None else 0.2)
                data = os.read(leader, 65536) if ready else b""
                if data:
                    debug.write(data)
                    debug.flush()
                    *lines, pending = (pending + data).split(b"\n")
                    take(lines)
                    continue
                # Orca is quiet: the open entry is whole, unless the line
                # it is writing may still continue it.
                if not utterances.may_continue(pending.decode("utf-8", "replace")):
                    say(utterances.end())
                if orca.poll() is not None:
                    break
            take([pending] if pending else [])
            say(utterances.end())
    except Stop:
        pass
    finally:
        for signum in STOPPING:
            signal.signal(signum, signal.SIG_IGN)
        if orca.poll() is None:
            orca.terminate()
            try:
                orca.wait(5)
            except subprocess.TimeoutExpired:
                orca.kill()
                orca.wait()
        end_children()
    sys.exit(orca.returncode)


if __name__ == "__main__":
    main()
