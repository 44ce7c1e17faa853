#pragma once

namespace app {

// Keeps the toolkit quiet about the session's runtime directory. Qt looks
// into it only to see whether the program runs in a Flatpak sandbox, and the
// game keeps nothing there; yet when XDG_RUNTIME_DIR is unset (a root shell,
// a start outside a login session) or names another user's folder (su from a
// desktop), Qt prints a notice at every start that tells a player nothing.
// Every other message goes on to the handler installed before this one.
// Call before the toolkit starts.
void dropRuntimeDirectoryNotices();

} // namespace app
