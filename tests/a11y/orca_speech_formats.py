#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""orca_speech.py on debug output recorded from Orca 43, 48 and 51 in games of
ours: a stand-in for Orca writes it to the terminal it is given, an entry at
a time as Orca does, and every utterance must arrive in the speech file
whole, as one line, and before Orca ends: the stand-in waits for the last
one before it ends. The debug file must be what was written.

    orca_speech_formats.py
"""

import os
import subprocess
import sys
import tempfile

# No __pycache__ in the source tree, where reuse lint would find it.
sys.dont_write_bytecode = True
from orca_speech import escape, unescape  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Entries of Orca's debug output, picked from games of ours (the speech
# server's long lines of marks left out), and the utterances in them.
RECORDED = {
    "Orca 43": ("""\
22:18:35.302477 - SPEECH GENERATOR: None voice requested with language='None', dialect='None'
22:18:35.302498 - SPEECH OUTPUT: 'tab ' {'established': False}
22:18:35.303555 - SPEECH DISPATCHER: Speaking '<speak><mark name="0:3"/>tab </speak>' 
                  ORCA rate 5.0, pitch 5.0, volume 5.0, language en, punctuation: MOST 
                  SD rate 2, pitch 10, volume 100, language en-us
22:18:35.753420 - SPEECH OUTPUT: 'Prova 1: rosso, verde, blu, giallo, rosso; 1 nero, 3 bianchi
                  Prova 2: verde, verde, blu, blu, giallo; 0 neri, 3 bianchi
                  Prova 3: giallo, blu, verde, rosso, rosso; 1 nero, 3 bianchi.'{'established': False}
22:18:35.755038 - ORCA: Region of interest: [image | Tabellone delle prove] (0, 0)
22:18:36.592272 - SPEECH: Last spoke 0.4195 seconds ago
22:18:36.592296 - SPEECH OUTPUT: 'Parola d'ordine text.'{'established': False}
""", ["tab ",
      "Prova 1: rosso, verde, blu, giallo, rosso; 1 nero, 3 bianchi\n"
      "Prova 2: verde, verde, blu, blu, giallo; 0 neri, 3 bianchi\n"
      "Prova 3: giallo, blu, verde, rosso, rosso; 1 nero, 3 bianchi.",
      "Parola d'ordine text."]),
    "Orca 48": ("""\
22:24:58.450377 - SPEECH: Speak 'Screen reader on.' acss: {'established': False}
22:24:58.450422 - SPEECH OUTPUT: 'Screen reader on.' {'established': False, 'family': {'name': None, 'gender': None, 'lang': None, 'dialect': None, 'variant': None}}
22:24:58.450439 - SPEECH DISPATCHER: Speaking 'Screen reader on.' as string
22:25:00.514181 - SPEECH OUTPUT: '1' {'established': False}
22:25:00.514210 - SPEECH DISPATCHER: Speaking '1' as key
22:25:00.514578 - TOTAL PROCESSING TIME: 0.0021
^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: '1' (10) ^^^^^
22:25:05.757154 - SPEECH: Speak 'Prova 1: rosso, verde, blu, giallo, rosso; 1 nero, 2 bianchi
                  Prova 2: verde, verde, blu, blu, giallo; 2 neri, 3 bianchi' acss: {'established': False}
22:25:05.757191 - SPEECH OUTPUT: 'Prova 1: rosso, verde, blu, giallo, rosso; 1 nero, 2 bianchi
                  Prova 2: verde, verde, blu, blu, giallo; 2 neri, 3 bianchi' {'established': False, 'family': {'name': None, 'gender': None, 'lang': None, 'dialect': None, 'variant': None}}
22:25:05.757204 - SPEECH DISPATCHER: Speaking 'Prova 1: rosso, verde, blu, giallo, rosso; 1 nero, 2 bianchi
                  Prova 2: verde, verde, blu, blu, giallo; 2 neri, 3 bianchi' as string
22:25:10.865369 - SPEECH OUTPUT: 'Parola d'ordine text.' {'established': False, 'family': {'name': None, 'gender': None, 'lang': None, 'dialect': None, 'variant': None}}
""", ["Screen reader on.", "1",
      "Prova 1: rosso, verde, blu, giallo, rosso; 1 nero, 2 bianchi\n"
      "Prova 2: verde, verde, blu, blu, giallo; 2 neri, 3 bianchi",
      "Parola d'ordine text."]),
    "Orca 51": ("""\
22:25:46.406371 - SPEECH: Speak 'Screen reader on.' acss: {'established': 'False'}
22:25:46.406446 - SPEECH OUTPUT: 'Screen reader on.'{'established': 'False'}
22:25:46.406480 - SPEECH DISPATCHER: Speaking 'Screen reader on.' as string
22:25:48.517241 - SPEECH GENERATOR: Final voice is {'established': 'False', 'family': '{}', 'voice-type': 'default'}
22:25:48.517366 - SPEECH OUTPUT: '1'{'established': 'False',
                   'family': "{'dialect': 'None', 'gender': 'None', 'lang': 'None', 'name': 'None', 'variant': 'None'}",
                   'voice-type': 'default'}
22:25:48.518075 - SPEECH DISPATCHER: Speaking '1' as char
22:25:57.998525 - SPEECH OUTPUT: 'Tabellone delle prove image Prova 1: rosso, verde, blu, giallo, rosso; 2 neri, 1 bianco
                  Prova 2: verde, verde, blu, blu, giallo; 2 neri, 0 bianchi
                  Prova 3: giallo, blu, verde, rosso, rosso; 2 neri, 1 bianco'{'established': 'False', 'voice-type': 'system'}
22:25:57.998558 - SPEECH DISPATCHER: Speaking 'Tabellone delle prove image Prova 1: rosso, verde, blu, giallo, rosso; 2 neri, 1 bianco
                  Prova 2: verde, verde, blu, blu, giallo; 2 neri, 0 bianchi
                  Prova 3: giallo, blu, verde, rosso, rosso; 2 neri, 1 bianco' as string
22:25:24.552190 - SPEECH OUTPUT: 'Parola d'ordine text'{'established': 'False', 'voice-type': 'system'}
""", ["Screen reader on.", "1",
      "Tabellone delle prove image Prova 1: rosso, verde, blu, giallo, rosso; 2 neri, 1 bianco\n"
      "Prova 2: verde, verde, blu, blu, giallo; 2 neri, 0 bianchi\n"
      "Prova 3: giallo, blu, verde, rosso, rosso; 2 neri, 1 bianco",
      "Parola d'ordine text"]),
}

# The stand-in for Orca: writes each entry of the recording (a line and the
# lines that continue it) at once, then its line break apart, as Orca's
# line-buffered file does; it pauses before the line break of an entry over
# several lines, whose last line must still be taken with it. Then it waits
# for the last utterance in the speech file before it ends.
STAND_IN = r"""
import os, sys, time
recording, speech, last = sys.argv[1:4]
terminal = open(sys.argv[-1], "w", buffering=1)
entries = []
for line in open(recording).read().splitlines():
    if line.startswith(" " * 18):
        entries[-1] += "\n" + line
    else:
        entries.append(line)
for entry in entries:
    terminal.write(entry)
    terminal.flush()
    if "\n" in entry:
        time.sleep(0.5)
    terminal.write("\n")
for _ in range(300):
    with open(speech, encoding="utf-8") as said:
        if last + "\n" in said.read():
            sys.exit(0)
    time.sleep(0.1)
sys.exit(3)
"""


def fail(message):
    print("FAILED: " + message, flush=True)
    sys.exit(1)


def run(version, recording, expected):
    with tempfile.TemporaryDirectory() as work:
        recorded = os.path.join(work, "recorded")
        speech, debug = os.path.join(work, "speech"), os.path.join(work, "debug")
        with open(recorded, "w", encoding="utf-8") as f:
            f.write(recording)
        status = subprocess.run([sys.executable, os.path.join(HERE, "orca_speech.py"), speech, debug,
                                 sys.executable, "-c", STAND_IN, recorded, speech, escape(expected[-1])],
                                timeout=120).returncode
        with open(speech, encoding="utf-8") as f:
            lines = f.read().split("\n")
        with open(debug, encoding="utf-8") as f:
            written = f.read()
    heard = [unescape(line) for line in lines[:-1]]
    if heard != expected:
        fail("%s: the speech file has %s, not %s" % (version, heard, expected))
    if lines[-1] != "":
        fail("%s: the speech file ends in the middle of a line: %r" % (version, lines[-1]))
    if status == 3:
        fail("%s: the last utterance came only once Orca had ended" % version)
    if status != 0:
        fail("%s: orca_speech.py ended with status %d" % (version, status))
    if written != recording:
        fail("%s: the debug file is not what Orca wrote" % version)
    print("%s: %d utterances, %d of them over several lines" % (
        version, len(heard), sum("\n" in u for u in heard)), flush=True)


def main():
    for version, (recording, expected) in RECORDED.items():
        run(version, recording, expected)
    # A line break, a carriage return or a backslash in an utterance keeps
    # it on one line of the speech file, and reads back as it was.
    for utterance in ["a\nb", "a\rb", "a\\nb", "\\", "a\\\nb\\r"]:
        line = escape(utterance)
        if "\n" in line or "\r" in line or unescape(line) != utterance:
            fail("%r is written as %r, read back as %r" % (utterance, line, unescape(line)))
    print("passed", flush=True)


main()
