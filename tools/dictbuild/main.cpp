// dictbuild: writes the packaged dictionary database from the word list, WordNet and our lists.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "dictbuild/DictBuilder.h"
#include "engine/core/Log.h"

// Turns command-line flags into BuildOptions, runs BuildDictionary and prints the counts it left
// in BuildStats. Each flag name is paired with a pointer into the options, so parsing and the
// check for missing values share one table. The exit code is 2 for a bad command line, 1 for a
// failed build and 0 for success.
int main(int argc, char** argv) {
    ws::BuildOptions options;
    const std::pair<std::string_view, std::string*> flags[] = {
        {"--words", &options.WordsPath},         {"--wordnet", &options.WordNetFolder},
        {"--blocklist", &options.BlocklistPath}, {"--extra", &options.ExtraPath},
        {"--rules", &options.RulesPath},         {"--licence", &options.LicencePath},
        {"--out", &options.OutputPath},          {"--themes", &options.ThemesPath},
    };
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (const auto& [name, target] : flags) {
            // A flag that comes last has no value to take, so it stays unknown and ends in the
            // usage text. When a flag is repeated, the later value wins.
            if (argv[i] == name && i + 1 < argc) {
                *target = argv[++i];
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr,
                         "usage: dictbuild --words FILE --wordnet DIR --blocklist FILE --extra FILE "
                         "--rules FILE --licence FILE --out FILE [--themes FILE]\n");
            return 2;
        }
    }
    for (const auto& [name, target] : flags) {
        // Only --themes may stay empty; for the other flags an explicit empty value counts as
        // missing too.
        if (target->empty() && name != "--themes") {
            engine::Log::Error("dictbuild", "missing " + std::string(name));
            return 2;
        }
    }
    // A steady clock keeps the elapsed time right even if the system time is changed during the
    // build.
    const auto start = std::chrono::steady_clock::now();
    ws::BuildStats stats;
    if (!ws::BuildDictionary(options, stats)) {
        engine::Log::Error("dictbuild", "failed to build " + options.OutputPath);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reached only after a successful build, so a failed one prints no counts.
    std::printf(
        "dictbuild: %zu candidate words: %zu rows (%zu from WordNet, %zu of them inflected forms; %zu with "
        "our "
        "own definitions), %zu blocked, %zu undefined and left out; %zu senses; %.1f s\n",
        stats.Candidates, stats.Rows, stats.WordNetWords, stats.InflectedWords, stats.OwnWords, stats.Blocked,
        stats.Undefined, stats.Senses, seconds);
    std::printf(
        "dictbuild: words left out: %zu Roman numerals, %zu symbols, %zu listed as no word; senses left out: "
        "%zu flagged, %zu adult, %zu listed, %zu using a blocked word\n",
        stats.Numerals, stats.Symbols, stats.NotWords, stats.Dropped.Flagged, stats.Dropped.Adult,
        stats.Dropped.Listed, stats.Dropped.Unspeakable);
    return 0;
}
