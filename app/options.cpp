// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options.h"

#include "cromivo_version.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace app {

namespace {

// The usage, in the game's language. Plain ASCII, so that it reads the same
// in any terminal's encoding.
constexpr char kHelp[] =
    "Uso: cromivo [OPZIONE]\n"
    "\n"
    "Cromivo, un gioco di logica per un giocatore: scopri il codice segreto di\n"
    "cinque colori (rosso, verde, blu, giallo) in 25 tentativi. Il gioco si apre\n"
    "in una finestra; ogni altro argomento viene ignorato.\n"
    "\n"
    "Opzioni:\n"
    "  --help     mostra questo aiuto ed esce\n"
    "  --version  mostra la versione ed esce\n"
    "\n"
    "Regole, tasti e dettagli nel manuale: man 6 cromivo\n";

} // namespace

Request requestOf(int argc, const char* const argv[])
{
    // Starts at 1 because argv[0] is the program's name; with no further arguments the result is
    // Play.
    for (int i = 1; i < argc; ++i) {
        // Only a whole, case-sensitive match counts, and the first one wins: "x --version --help"
        // gives Version.
        if (std::strcmp(argv[i], "--help") == 0)
            return Request::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return Request::Version;
    }
    return Request::Play;
}

int answer(Request request, std::FILE* out)
{
    // Any request but Version, even Play, gets the help text.
    const std::string text =
        request == Request::Version ? std::string("cromivo ") + kCromivoVersion + '\n' : std::string(kHelp);
    // Cleared so that a stale error from an earlier call is not reported below as the cause.
    errno = 0;
    // fputs may only fill the buffer, so a full disk can first show at the flush; a failed fputs
    // skips the flush.
    const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
    if (!written) {
        std::fprintf(stderr, "cromivo: cannot write the answer: %s\n",
                     errno != 0 ? std::strerror(errno) : "output error");
        return 1;
    }
    return 0;
}

} // namespace app
