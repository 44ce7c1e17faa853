# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Failing a test, and waiting for what the game shows over AT-SPI."""

import sys
import time

PATIENCE = 30.0


def fail(message):
    print("FAILED: " + message, flush=True)
    sys.exit(1)


def wait_for(what, probe, timeout=PATIENCE):
    """Calls probe until it gives something true; fails after timeout."""
    end = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except Exception:  # objects come and go while the game works
            result = None
        if result:
            return result
        if time.monotonic() > end:
            fail("waited %d s in vain for %s" % (timeout, what))
        time.sleep(0.05)
