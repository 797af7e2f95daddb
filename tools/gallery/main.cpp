// tracklay_gallery: one contact-sheet PNG per level package, every level at its start and
// solved, for looking over a whole package at a glance.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "contact_sheet.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/disk_storage.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_path.hpp"
#include "game/rules/difficulty.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/tube_type.hpp"
#include "level_shooter.hpp"

namespace {

// One numbered level on disk. The number comes from the file name and orders the sheet; the path
// is kept beside it so that Summary can read the same file later.
struct LevelFile {
    int number = 0;
    std::filesystem::path file;
};

// Takes the stem as a number only when from_chars consumes all of it: "12" gives 12 and "007"
// gives 7, while "12b" stops early and gives nothing. A value too large for int sets the error,
// and "-3" parses but falls to the sign check.
std::optional<int> LevelNumber(const std::string& stem) {
    int number = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (stem.empty() || error != std::errc{} || end != stem.data() + stem.size() || number < 0) {
        return std::nullopt;
    }
    return number;
}

// Files without a plain number for a name are passed over silently. The sort is numeric, so 10
// comes after 9 and not after 1 as it would by name.
std::vector<LevelFile> ListLevels(const engine::FileStorage& storage,
                                  const std::filesystem::path& folder) {
    std::vector<LevelFile> levels;
    for (const engine::FolderEntry& item : storage.List(folder).entries) {
        const std::filesystem::path file = folder / item.name;
        const std::string extension = file.extension().string();
        // The extension is compared as written, so a file ending in ".JSON" is left out.
        if (item.kind != engine::FolderEntry::Kind::File ||
            (extension != ".json" && extension != ".txt")) {
            continue;
        }
        if (const auto number = LevelNumber(file.stem().string())) {
            levels.push_back({*number, file});
        }
    }
    std::sort(levels.begin(), levels.end(),
              [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
    return levels;
}

// "7 pcs, L 12, 6.3 bits": what the player lays, what it pays and how hard it is.
std::string Summary(const engine::FileStorage& storage, const std::filesystem::path& file) {
    const engine::TextFile read = storage.ReadText(file);
    std::string error;
    const auto level =
        game::LevelDocument::Parse(read.text.value_or(""), file.filename().string(), &error);
    // A level that does not parse still gets its cell on the sheet, with this word in place of the
    // figures.
    if (!level) {
        return "unreadable";
    }
    int pieces = 0;
    int length = 0;
    for (const game::InventoryDto& entry : level->inventory) {
        // Counts the pieces the player has to lay. Entries with another projection, such as the
        // STATIC ones the generator writes for fixed pieces, add neither to the count nor to the
        // length.
        if (entry.projection == game::TubeProjectionType::SIMPLE &&
            entry.tubeType != game::TubeType::NONE) {
            ++pieces;
            length += game::TubeTypeExtension::GetLenght(entry.tubeType);
        }
    }
    const game::rules::Difficulty difficulty =
        game::rules::DifficultyOf(game::rules::LevelBoard::FromLevel(*level));
    std::ostringstream bits;
    // Together with std::fixed this means one digit after the point, so 6.28 is shown as "6.3".
    bits.precision(1);
    bits << std::fixed << difficulty.bits;
    return std::to_string(pieces) + " pcs, L " + std::to_string(length) + ", " + bits.str() +
           " bits";
}

// Renders one package; returns the number of levels whose solution failed.
int RenderPackage(engine::FileStorage& storage, const std::filesystem::path& assets,
                  const std::filesystem::path& out, game::LevelPackage package,
                  std::ostream& report) {
    const std::string name = game::LevelPackageExtension::ToString(package);
    const std::vector<LevelFile> levels =
        ListLevels(storage, assets / "Resources" / "Levels" / name);
    // A package without levels returns before the shooter and the sheet are made, so it leaves no
    // PNG and adds no failure.
    if (levels.empty()) {
        return 0;
    }
    const auto began = std::chrono::steady_clock::now();
    const gallery::LevelShooter shooter(storage, assets);
    gallery::ContactSheet sheet(assets, name + " - " + std::to_string(levels.size()) + " levels",
                                static_cast<int>(levels.size()));
    int failed = 0;
    for (const LevelFile& level : levels) {
        gallery::LevelShots shots = shooter.Shoot(game::LevelPath(level.number, package));
        gallery::ContactSheet::Cell cell;
        cell.caption = name + " " + std::to_string(level.number);
        // The fault is read here and again below for the report; only the two pictures are moved
        // out of shots, so the order of these lines does not matter to it.
        cell.failed = shots.fault.has_value();
        cell.solvedNote = Summary(storage, level.file) + (shots.fault ? "  FAILED" : "  solved");
        cell.start = std::move(shots.start);
        cell.solved = std::move(shots.solved);
        sheet.Add(cell);
        if (shots.fault) {
            ++failed;
            report << name << "/" << level.number << " " << *shots.fault << std::endl;
        }
    }
    const std::filesystem::path file = out / (name + ".png");
    sheet.Save(file);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Adding a half before the cast rounds to the nearest second: 12.6 prints 13, where the cast
    // alone would print 12.
    std::cout << file.string() << ": " << levels.size() << " levels, " << failed << " failed, "
              << static_cast<int>(seconds + 0.5) << " s" << std::endl;
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Renders every shipped level into one contact sheet per package");
    std::filesystem::path assets = TRACKLAY_GALLERY_ASSETS;
    std::filesystem::path out = "gallery";
    std::string only;
    cli.add_option("--assets", assets, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--out", out, "Where the sheets go");
    cli.add_option("--package", only, "Only this package (SIMPLE, PORTAL, ...)");
    // On a bad argument or on --help this macro returns from main with the exit code of CLI11, so
    // nothing below it has run yet.
    CLI11_PARSE(cli, argc, argv);

    // Left unset, it lets all packages through the loop below. A name that does not parse ends the
    // run with code 2, before a folder is made.
    std::optional<game::LevelPackage> onlyPackage;
    if (!only.empty()) {
        onlyPackage = game::LevelPackageExtension::Parse(only);
        if (!onlyPackage) {
            std::cerr << "unknown package " << only << std::endl;
            return 2;
        }
    }
    std::error_code ec;
    // A folder that is already there is no error. This has to come before faults.txt is opened,
    // because an ofstream does not create missing folders.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "cannot make " << out.string() << ": " << ec.message() << std::endl;
        return 1;
    }
    // The games log plenty; the tool keeps the console for its own lines.
    engine::Log::SetConsole(false);
    // The sheets and the fault list are the tool's own output, written where --out says.
    std::ofstream report(out / "faults.txt");
    engine::DiskStorage storage;
    int failed = 0;
    // All packages share the one storage and the one fault report, and their failures add up to
    // decide the exit code.
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        if (!onlyPackage || *onlyPackage == package) {
            failed += RenderPackage(storage, assets, out, package, report);
        }
    }
    std::cout << (failed == 0 ? "every solution works" : std::to_string(failed) + " failed")
              << "; faults in " << (out / "faults.txt").string() << std::endl;
    // Scripts can rely on the code: 0 when no solution failed, 1 when at least one did or the
    // output folder could not be made, 2 for an unknown package.
    return failed == 0 ? 0 : 1;
}
