#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/generator/generator.hpp"

namespace tools {

// A shipped level made by the generator: where it is shipped and how it is made again.
struct KeptLevel {
    std::int32_t level = 0;  // its number in the package
    std::uint32_t seed = 0;
    GeneratorKnobs knobs;
};

// The records of a kept file (tools/generator/kept/<PACKAGE>.jsonl), one JSON object a line:
// "level", "seed", "knobs". A line that cannot be read gives an error naming it.
std::vector<KeptLevel> ReadKeptLevels(const std::filesystem::path& file, std::string& error);

// Why a kept level is not what its seed and knobs make now (it is not made at all, or the
// document differs from the shipped file); empty when it is made byte for byte.
std::string RemakeFault(const KeptLevel& kept, const std::filesystem::path& packageFolder);

}  // namespace tools
