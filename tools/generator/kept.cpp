/*
 * Checks that levels once made by the generator still come out the same. ReadKeptLevels turns a
 * file of JSON lines into records, and RemakeFault takes one record, runs GenerateLevel on its
 * seed and knobs and compares the written document with the shipped file. Failures come back as
 * text, where an empty string means success.
 */
#include "tools/generator/kept.hpp"

#include <fstream>
#include <sstream>

#include "game/level/level_document.hpp"

namespace tools {

std::vector<KeptLevel> ReadKeptLevels(const std::filesystem::path& file, std::string& error) {
    std::vector<KeptLevel> out;
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return out;
    }
    // Blank lines are counted too, so the number in an error matches the line in the file.
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty()) {
            continue;
        }
        // Exceptions are off here, so broken JSON comes back as a discarded value; throwing for it
        // below sends it through the same catch as a missing key or a wrong type.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        try {
            if (json.is_discarded()) {
                throw std::invalid_argument("not JSON");
            }
            out.push_back({json.at("level").get<std::int32_t>(),
                           json.at("seed").get<std::uint32_t>(),
                           GeneratorKnobs::FromJson(json.at("knobs"))});
        } catch (const std::exception& e) {
            error = file.string() + " line " + std::to_string(number) + ": " + e.what();
            // One bad line drops the records already read. Success never clears error, so the
            // caller has to pass it in empty.
            return {};
        }
    }
    return out;
}

std::string RemakeFault(const KeptLevel& kept, const std::filesystem::path& packageFolder) {
    const std::filesystem::path shipped = packageFolder / (std::to_string(kept.level) + ".json");
    const auto made = GenerateLevel(kept.knobs, kept.seed);
    if (!made) {
        return shipped.string() + ": seed " + std::to_string(kept.seed) + " makes no level now";
    }
    // Binary mode keeps line endings as stored, which the byte comparison needs. A file that does
    // not open compares as empty text.
    std::ifstream in(shipped, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (game::LevelDocument::Write(made->level) != text.str()) {
        return shipped.string() + ": seed " + std::to_string(kept.seed) +
               " makes another level now";
    }
    return {};
}

}  // namespace tools
