// tracklay_daily: makes the level of the day for a run of dates and writes the shipped file
// (one line a day: date, difficulty in bits, share code) and the seed record that remakes
// each day. Days already in the record are kept as they are, so a run can be resumed.
//   tracklay_daily --from 2027-01-01 --days 731 --out assets/Resources/Daily/days.txt
//                  --record tools/daily/kept.jsonl [--threads 4] [--max-seeds 400]

#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

#include "CLI/CLI.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/disk_storage.hpp"
#include "tools/daily/daily.hpp"
#include "tools/solver/on_threads.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Makes the levels of the day"};
    std::string from = "2027-01-01";
    std::int32_t days = 731;
    std::filesystem::path out;
    std::filesystem::path record;
    unsigned threads = 4;
    std::int32_t maxSeeds = 400;
    app.add_option("--from", from, "the first date, YYYY-MM-DD");
    app.add_option("--days", days, "how many days");
    app.add_option("--out", out, "the shipped file")->required();
    app.add_option("--record", record, "the seed record")->required();
    app.add_option("--threads", threads, "days made side by side");
    app.add_option("--max-seeds", maxSeeds, "seeds tried a day at most");
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetConsole(false);
    const auto first = game::CalendarDate::Parse(from);
    if (!first) {
        std::cerr << "not a date: " << from << "\n";
        return 2;
    }
    // What the file and the record have already: kept, and not made again.
    std::map<std::string, std::string> lines;
    std::map<std::string, std::string> records;
    {
        std::ifstream shipped(out);
        for (std::string line; std::getline(shipped, line);) {
            if (line.size() > 10) {
                lines[line.substr(0, 10)] = line;
            }
        }
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && lines.count(json.value("date", "")) > 0) {
                records[json.value("date", "")] = line;
            }
        }
        std::erase_if(lines, [&](const auto& entry) { return records.count(entry.first) == 0; });
    }
    std::vector<game::CalendarDate> todo;
    for (std::int32_t k = 0; k < days; ++k) {
        const game::CalendarDate date = first->Plus(k);
        if (lines.find(date.ToString()) == lines.end()) {
            todo.push_back(date);
        }
    }
    engine::DiskStorage storage;
    std::mutex lock;
    const auto save = [&] {
        std::string text;
        for (const auto& [date, line] : lines) {
            text += line + "\n";
        }
        std::string kept;
        for (const auto& [date, line] : records) {
            kept += line + "\n";
        }
        storage.WriteAtomically(out, text);
        storage.WriteAtomically(record, kept);
    };
    std::atomic<int> missed{0};
    tools::OnThreads(todo.size(), threads, [&](std::size_t i) {
        const auto daily = tools::MakeDaily(todo[i], maxSeeds);
        const std::lock_guard<std::mutex> hold(lock);
        if (!daily) {
            std::cerr << todo[i].ToString() << ": no level\n";
            ++missed;
            return;
        }
        lines[todo[i].ToString()] = tools::DailyLine(*daily);
        records[todo[i].ToString()] = tools::DailyRecord(*daily);
        std::cout << tools::DailyLine(*daily).substr(0, 16) << std::endl;
        save();
    });
    save();
    return missed == 0 ? 0 : 1;
}
