// tracklay_sequence: lays a package out along a difficulty curve from a pool of candidate
// levels (folders of <n>.json, with the generator's generated.jsonl where the levels were
// generated): measures every candidate, keeps those that break no rule of a shipped level,
// and picks the levels whose difficulty lands nearest a straight line with a rest every few
// levels. Writes <out>/<n>.json, <out>/kept.jsonl (seed and knobs of each generated level
// kept) and prints where each level came from and the package's ramp faults.
//   tracklay_sequence --package P --count N --from BITS --to BITS [--first-rest K]
//                     [--rest-every K] [--rest-depth BITS] [--pin N=FILE]... [--tune]
//                     --out DIR POOL...
// With --tune each level picked is then brought to its target by obstacles (a generated one
// keeps the target in its knobs, so that it is remade tuned).

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <tuple>

#include "CLI/CLI.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/disk_storage.hpp"
#include "game/level/level_document.hpp"
#include "tools/sequence/sequence.hpp"
#include "tools/solver/level_files.hpp"
#include "tools/solver/level_rules.hpp"
#include "tools/solver/level_table.hpp"
#include "tools/solver/on_threads.hpp"
#include "tools/tighten/tune.hpp"

namespace {

// The generator's record of each file of a pool folder.
std::map<std::string, nlohmann::json> MadeRecords(const std::filesystem::path& folder) {
    std::map<std::string, nlohmann::json> out;
    std::ifstream in(folder / "generated.jsonl");
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.contains("file")) {
            out[record["file"].get<std::string>()] = {{"seed", record["seed"]},
                                                      {"knobs", record["knobs"]}};
        }
    }
    return out;
}

// The highest difficulty obstacles bring a level to, remembered beside the pool by file and
// content, for the search takes a while.
struct ReachCache {
    std::filesystem::path file;
    nlohmann::json known = nlohmann::json::object();
};

ReachCache LoadReach(const std::filesystem::path& file) {
    ReachCache cache{file};
    std::ifstream in(file);
    if (in) {
        const auto read = nlohmann::json::parse(in, nullptr, false);
        if (read.is_object()) {
            cache.known = read;
        }
    }
    return cache;
}

std::string ReachKey(const tools::Candidate& c) {
    return c.file.string() + "#" +
           std::to_string(std::hash<std::string>{}(game::LevelDocument::Write(c.level)));
}

void SaveReach(const ReachCache& cache) {
    std::ofstream out(cache.file);
    out << cache.known.dump() << "\n";
}

// The lowest and the highest difficulty obstacles bring each candidate to, on a few threads
// (the searches are independent), remembered as they come.
void Reach(ReachCache& cache, std::vector<tools::Candidate>& pool, unsigned threads) {
    std::vector<std::size_t> todo;
    for (std::size_t k = 0; k < pool.size(); ++k) {
        const auto found = cache.known.find(ReachKey(pool[k]));
        if (found != cache.known.end() && found->is_array() && found->size() == 2) {
            pool[k].lowest = (*found)[0].get<double>();
            pool[k].highest = (*found)[1].get<double>();
        } else {
            todo.push_back(k);
        }
    }
    std::mutex lock;
    tools::OnThreads(todo.size(), threads, [&](std::size_t i) {
        tools::Candidate& c = pool[todo[i]];
        tools::TuneOptions least;
        least.targetBits = 0.01;
        tools::TuneOptions most;
        most.targetBits = 99;
        c.lowest = tools::Tune(c.level, least).after.bits;
        c.highest = tools::Tune(c.level, most).after.bits;
        const std::lock_guard<std::mutex> hold(lock);
        cache.known[ReachKey(c)] = {c.lowest, c.highest};
        SaveReach(cache);
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lays a Tracklay package out along a difficulty curve from candidate levels"};
    std::string package;
    tools::SequenceOptions options;
    std::vector<std::filesystem::path> pools;
    std::vector<std::string> pins;
    std::filesystem::path out;
    app.add_option("--package", package, "the package")->required();
    app.add_option("--count", options.count, "levels in the package");
    app.add_option("--from", options.from, "difficulty of the first level, bits");
    app.add_option("--to", options.to, "difficulty of the last level, bits");
    app.add_option("--first-rest", options.firstRest, "the first rest");
    app.add_option("--rest-every", options.restEvery, "levels from one rest to the next");
    app.add_option("--rest-depth", options.restDepth, "bits a rest sits under the line");
    app.add_option("--pin", pins, "N=FILE: level N is this candidate");
    app.add_option("--out", out, "folder the package is written to")->required();
    bool tune = false;
    double tolerance = 0.3;
    app.add_flag("--tune", tune, "bring each level to its target by obstacles");
    app.add_option("--tolerance", tolerance, "bits off the target that are near enough");
    unsigned threads = 4;
    app.add_option("--threads", threads, "searches run side by side");
    app.add_option("pools", pools, "folders of candidate levels")->required();
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetConsole(false);
    engine::DiskStorage storage;

    ReachCache reach = LoadReach(out.parent_path() / (out.filename().string() + ".reach.json"));
    std::vector<tools::Candidate> pool;
    std::vector<std::pair<std::int32_t, std::size_t>> pinned;
    std::map<std::string, std::int32_t> pinAt;
    for (const std::string& pin : pins) {
        const auto eq = pin.find('=');
        if (eq == std::string::npos) {
            std::cerr << "--pin wants N=FILE, not " << pin << "\n";
            return 2;
        }
        pinAt[std::filesystem::weakly_canonical(pin.substr(eq + 1)).string()] =
            std::stoi(pin.substr(0, eq));
    }
    for (const auto& folder : pools) {
        const auto made = MadeRecords(folder);
        for (const auto& file : tools::PackageFiles(storage, folder)) {
            std::string error;
            const auto level = tools::ReadLevelFile(storage, file, error);
            if (!level) {
                std::cerr << file << ": " << error << "\n";
                continue;
            }
            const tools::LevelRow row = tools::MeasureLevel(package, 0, *level);
            if (!row.faults.empty() || !row.problem.empty()) {
                continue;
            }
            tools::Candidate candidate{file, *level, row.bits, row.decisions, 0, 0, std::nullopt};
            if (const auto found = made.find(file.filename().string()); found != made.end()) {
                candidate.made = found->second;
            }
            if (const auto at = pinAt.find(std::filesystem::weakly_canonical(file).string());
                at != pinAt.end()) {
                pinned.emplace_back(at->second, pool.size());
            }
            pool.push_back(std::move(candidate));
        }
    }
    if (tune) {
        Reach(reach, pool, threads);
    }
    const auto chosen = tools::Sequence(pool, options, pinned, tune);
    if (chosen.empty()) {
        std::cerr << "The pool holds " << pool.size() << " usable levels, fewer than "
                  << options.count << "\n";
        return 1;
    }
    storage.MakeFolders(out);
    std::string kept;
    std::vector<double> bits;
    std::vector<std::int32_t> decisions;
    const auto targets = tools::Targets(options);
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        tools::Candidate c = pool[chosen[k]];
        if (tune) {
            tools::TuneOptions to;
            to.targetBits = targets[k];
            to.tolerance = tolerance;
            // From the fourth level on a level keeps a real decision.
            to.leastDecisions = k >= 3 ? 1 : 0;
            const tools::TuneResult tuned = tools::Tune(c.level, to);
            // A generated level is kept tuned only when its knobs remake it so.
            if (tuned.reached || !c.made) {
                c.level = tuned.level;
                c.bits = tuned.after.bits;
                c.decisions = tuned.after.decisions;
                if (c.made && !(tuned.level == pool[chosen[k]].level)) {
                    (*c.made)["knobs"]["targetBits"] = targets[k];
                    (*c.made)["knobs"]["tolerance"] = tolerance;
                    (*c.made)["knobs"]["leastDecisions"] = to.leastDecisions;
                }
            }
        }
        storage.WriteAtomically(out / (std::to_string(k) + ".json"),
                                game::LevelDocument::Write(c.level));
        if (c.made) {
            nlohmann::json line = *c.made;
            line["level"] = k;
            kept += line.dump() + "\n";
        }
        bits.push_back(c.bits);
        decisions.push_back(c.decisions);
        std::cout << package << "/" << k << " target " << targets[k] << " bits " << c.bits
                  << " decisions " << c.decisions << " from " << c.file.string() << "\n";
    }
    storage.WriteAtomically(out / "kept.jsonl", kept);
    const auto faults = tools::RampFaults(package, bits, decisions);
    for (const std::string& fault : faults) {
        std::cout << fault << "\n";
    }
    return faults.empty() ? 0 : 1;
}
