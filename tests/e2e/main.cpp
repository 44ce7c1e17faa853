// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// End-to-end tests of the game: a real X server, real input, screenshots.
//
//   cromivo_e2e SCENARIO --program PATH --artwork DIR [--out DIR]
//               [--phrase TEXT] [--decoy TEXT] [--seed N] [--events N] [--trace 1]
//               [--reference PATH]
//
// SCENARIO is one of win, keys, lose, keep, cheat, escape, escape-in-drag, as-drawn,
// box-destroyed, exit, close, monkey, looks, enter, environment, glyphs (which compares the game with
// the reference program).
// Without --seed a fresh seed is drawn; it is printed either way, so that a
// run can be replayed with it.

#include "scenarios.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <map>

using namespace e2e;

namespace {

int usage(const std::string& why)
{
    std::cerr << "cromivo_e2e: " << why
              << "\nusage: cromivo_e2e win|keys|lose|keep|cheat|escape|escape-in-drag|as-drawn|box-destroyed|exit|close|monkey|looks|enter|environment|glyphs"
                 " --program PATH --artwork DIR [--out DIR] [--phrase TEXT] [--decoy TEXT] [--seed N] [--events N]"
                 " [--reference PATH]\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::map<std::string, std::function<void(Context&)>> scenarios = {
        {"win", playToWin},     {"lose", loseOnPurpose}, {"keep", keepColours},     {"cheat", cheat},
        {"escape", exitByEscape}, {"escape-in-drag", exitByEscapeInDrag}, {"as-drawn", mouseGameAsDrawn}, {"box-destroyed", boxDestroyedFromOutside}, {"exit", exitByButton}, {"close", exitByClosing}, {"monkey", monkey},
        {"keys", playWithKeys},     {"looks", sameLookEverywhere}, {"enter", enterAfterClick}, {"environment", badEnvironments},
        {"glyphs", cheatBoxGlyphs},
    };
    if (argc < 2 || !scenarios.count(argv[1]))
        return usage("no known scenario given");
    const std::string name = argv[1];
    Settings settings;
    settings.outputDir = ".";
    settings.phrase = "BRUZO";
    settings.decoy = "ZOT";
    settings.scenario = name;
    std::optional<std::uint64_t> seed;
    long events = 4000;
    bool trace = false;
    for (int i = 2; i < argc; ++i) {
        // --option VALUE, or --option=VALUE, which also carries an empty value.
        std::string option = argv[i];
        std::string value;
        if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
        } else {
            if (i + 1 >= argc)
                return usage("no value for " + option);
            value = argv[++i];
        }
        if (option == "--program")
            settings.program = value;
        else if (option == "--artwork")
            settings.artwork = value;
        else if (option == "--out")
            settings.outputDir = value;
        else if (option == "--phrase")
            settings.phrase = value;
        else if (option == "--decoy")
            settings.decoy = value;
        else if (option == "--seed")
            seed = std::stoull(value);
        else if (option == "--events")
            events = std::stol(value);
        else if (option == "--reference")
            settings.reference = value;
        else if (option == "--trace")
            trace = value == "1";
        else
            return usage("unknown option " + option);
    }
    if (settings.program.empty() || settings.artwork.empty())
        return usage("--program and --artwork are needed");
    if (!seed)
        seed = std::random_device{}() | static_cast<std::uint64_t>(std::random_device{}()) << 32;
    std::cout << "scenario " << name << ", seed " << *seed << " (replay with --seed " << *seed << ")" << std::endl;

    const auto start = std::chrono::steady_clock::now();
    try {
        const Artwork art(settings.artwork);
        XServer server;
        std::cout << "Xvfb on display " << server.display() << std::endl;
        XClient x(server.display());
        Context context{x, settings, art, *seed, events, trace};
        scenarios.at(name)(context);
    } catch (const Failure& failure) {
        std::cerr << "FAILED (" << name << ", seed " << *seed << "): " << failure.what() << std::endl;
        return 1;
    }
    std::cout << "passed in " << static_cast<int>(secondsSince(start) + 0.5) << " s" << std::endl;
    return 0;
}
