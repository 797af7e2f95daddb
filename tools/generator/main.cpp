// tracklay_generator: candidate levels from a seed and a few knobs, kept only when the solver
// finds them solvable and hard enough. Writes <out>/<n>.json (n counting on from the files
// already there) and one line per kept level in <out>/generated.jsonl with its seed and knobs.
//   tracklay_generator --remake tools/generator/kept/P.jsonl [--levels assets/Resources/Levels]
//     remakes every kept level of a package from its seed and knobs and names those that come
//     out otherwise than shipped.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "CLI/CLI.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/disk_storage.hpp"
#include "game/level/level_document.hpp"
#include "tools/generator/generator.hpp"
#include "tools/generator/kept.hpp"
#include "tools/solver/report_json.hpp"

namespace {

// One more than the highest number in use, so gaps are not filled: 0.json and 7.json give 8. A
// folder with no numbered file gives 0.
int NextNumber(const engine::FileStorage& storage, const std::filesystem::path& dir) {
    int next = 0;
    for (const engine::FolderEntry& item : storage.List(dir).entries) {
        const std::filesystem::path name(item.name);
        const std::string stem = name.stem().string();
        // At most nine digits keeps std::stoi and the added one within int: 999999999 still fits.
        // Names such as generated.jsonl fail the extension test, and the empty stem is ruled out
        // because all_of is true for an empty range.
        if (name.extension() == ".json" && !stem.empty() && stem.size() <= 9 &&
            std::all_of(stem.begin(), stem.end(),
                        [](unsigned char c) { return std::isdigit(c); })) {
            next = std::max(next, std::stoi(stem) + 1);
        }
    }
    return next;
}

}  // namespace

// Runs in one of two modes, remaking kept levels when --remake is given and generating new ones
// otherwise. It returns 0 when all went as asked, 1 when a level differs, too few were kept or a
// file failed, and 2 for an unknown package; bad options return CLI11's own code.
int main(int argc, char** argv) {
    CLI::App app{"Makes candidate Tracklay levels that the solver proves solvable and hard"};
    // Most options write straight into these fields, so an option that is not given leaves the
    // default from GeneratorKnobs.
    tools::GeneratorKnobs knobs;
    // Held as text and turned into knobs.package only after the remake branch, which takes the
    // package from each record instead.
    std::string package = "SIMPLE";
    std::uint32_t seed = 1;
    std::int32_t count = 1;
    std::int32_t maxSeeds = 2000;
    std::filesystem::path out = "generated";
    app.add_option("--package", package, "package the levels are for");
    app.add_option("--seed", seed, "first seed tried");
    app.add_option("--density", knobs.density, "share of free cells taken by obstacles");
    app.add_option("--pieces", knobs.pieces, "pieces of the route");
    app.add_option("--rivers", knobs.rivers, "rivers");
    app.add_option("--portals", knobs.portals, "portals (0 or 2)")->check(CLI::IsMember({0, 2}));
    app.add_option("--statics", knobs.statics, "route pieces laid by the level");
    app.add_option("--bridges", knobs.bridges, "fewest bridges of the route");
    app.add_option("--straights", knobs.straights, "extra weight for going on straight");
    app.add_option("--min-pieces", knobs.minPieces, "fewest pieces a solution may use (-1: all)");
    app.add_option("--max-solutions", knobs.maxSolutions, "most distinct solutions kept");
    app.add_option("--max-railways", knobs.maxRailways,
                   "most distinct railways; more are blocked off (0: any)");
    app.add_option("--max-fixed", knobs.maxFixed, "route pieces the blocking may fix");
    app.add_flag("--laid-first", knobs.laidFirst, "block with laid pieces before stones");
    app.add_option("--laid-share", knobs.laidShare, "share of the route laid at most");
    app.add_option("--barriers", knobs.barriers, "streams parted by the portals, never crossed");
    app.add_flag("--double-back", knobs.doubleBack, "leave the second portal the way it came");
    app.add_option("--longest-straight", knobs.longestStraight, "longest straight piece (1-4)")
        ->check(CLI::Range(1, 4));
    app.add_option("--target-bits", knobs.targetBits, "difficulty to tune each level to");
    app.add_option("--tolerance", knobs.tolerance, "bits off the target a kept level may be");
    app.add_option("--least-decisions", knobs.leastDecisions,
                   "real decisions the tuning keeps at least");
    app.add_option("--count", count, "levels to keep");
    app.add_option("--max-seeds", maxSeeds, "seeds tried at most");
    app.add_option("--out", out, "folder the levels are written to");
    std::filesystem::path remake;
    std::filesystem::path levels = "assets/Resources/Levels";
    app.add_option("--remake", remake, "a kept file whose levels are remade and compared");
    app.add_option("--levels", levels, "the folder of package folders for --remake");
    // Returns from main by itself on a bad option or on --help, so nothing below runs with
    // half-read values.
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetConsole(false);
    // This branch only reads and compares. Of the other options it uses --levels alone.
    if (!remake.empty()) {
        std::string error;
        const auto kept = tools::ReadKeptLevels(remake, error);
        // The error text decides, not an empty list: a file without records is also empty, and
        // passes as 0 of 0.
        if (!error.empty()) {
            std::cerr << error << "\n";
            return 1;
        }
        int faults = 0;
        for (const tools::KeptLevel& k : kept) {
            // Each record names its own package, so the folder is worked out per level, and all
            // faults are printed rather than stopping at the first.
            const std::string fault = tools::RemakeFault(
                k, levels / game::LevelPackageExtension::ToString(k.knobs.package));
            if (!fault.empty()) {
                std::cout << fault << "\n";
                ++faults;
            }
        }
        // The cast keeps the subtraction unsigned, and it cannot wrap because each record adds at
        // most one fault. With 40 records and 3 faults it prints 37 of 40 and returns 1.
        std::cout << kept.size() - static_cast<std::size_t>(faults) << " of " << kept.size()
                  << " kept levels remade\n";
        return faults == 0 ? 0 : 1;
    }
    // Checked before any folder is made, so a mistyped package leaves nothing on disk.
    const auto parsed = game::LevelPackageExtension::Parse(package);
    if (!parsed) {
        std::cerr << "Unknown package " << package << "\n";
        return 2;
    }
    knobs.package = *parsed;

    engine::DiskStorage storage;
    try {
        storage.MakeFolders(out);
        // Read once, after the folder exists, then counted up per level: with 7.json as the
        // highest, three kept levels become 8, 9 and 10.
        int number = NextNumber(storage, out);
        // The whole batch is made before the first file is written. It holds fewer than count
        // levels when maxSeeds runs out first.
        const auto kept = tools::GenerateLevels(knobs, seed, count, maxSeeds);
        for (const tools::GeneratedLevel& level : kept) {
            const std::string name = std::to_string(number++) + ".json";
            // The level goes to disk before its line is appended, so a failure between the two
            // leaves a level without a line, not a line naming a missing file.
            storage.WriteAtomically(out / name, game::LevelDocument::Write(level.level));
            // The seed is the one that gave this level, not the --seed the search began at. The
            // line has "file" where ReadKeptLevels requires "level", so it is not yet a record for
            // --remake.
            const nlohmann::json line{{"file", name},
                                      {"seed", level.seed},
                                      {"knobs", knobs.ToJson()},
                                      {"solutions", level.report.solutions},
                                      {"minPieces", level.report.minPieces},
                                      {"maxLength", level.report.maxLength}};
            // dump() without an indent stays on one line, which keeps the file at one object a
            // line. Appending preserves the lines of earlier runs.
            storage.Append(out / "generated.jsonl", line.dump() + "\n");
            std::cout << line.dump() << "\n";
        }
        // A short batch is still written in full; only the message and the return value tell that
        // seeds ran out.
        if (static_cast<std::int32_t>(kept.size()) < count) {
            std::cerr << "Kept " << kept.size() << " of " << count << " levels after " << maxSeeds
                      << " seeds\n";
            return 1;
        }
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
