#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The largest text file the game reads (levels, tutorial scripts, the text table,
// preferences, settings). Real ones are a few kilobytes; the limit keeps a hostile or
// runaway file from costing the start of the game.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

struct TextFile {
    enum class Problem {
        None,
        Missing,     // no such file
        NotRegular,  // a folder, FIFO, device, socket: never read, it could block or never end
        TooLarge,    // larger than the limit
        Unreadable,  // exists but cannot be opened or read (permissions, I/O error)
    };
    std::optional<std::string> text;
    Problem problem = Problem::None;
    std::string error;  // names the file and the problem; empty when text is there
};

// Reads a whole regular file of at most maxBytes. Opening never blocks (a FIFO is refused,
// not waited for) and a link is followed only to a regular file.
TextFile ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
