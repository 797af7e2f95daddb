#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The per-user folder for player data: the override (--data-dir) when given, else
// $XDG_DATA_HOME/tracklay (an empty XDG_DATA_HOME counts as unset), else
// $HOME/.local/share/tracklay. Creates it when missing. Throws std::runtime_error when
// it cannot be created or HOME is needed and unset.
std::filesystem::path ResolveDataFolder(std::optional<std::filesystem::path> override);

// Replaces file with content so that a crash at any moment leaves either the old or the
// new file: temporary file in the same folder, write, flush and fsync, rename over the
// old one, fsync the folder. Throws std::runtime_error on failure; the old file is then
// untouched and no temporary file is left.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Moves a file that could not be read out of the way, keeping it as evidence:
// <file>.corrupt-<unix time>, with -1, -2, ... added when that name is taken.
// Returns the new path; throws std::runtime_error when the move fails.
std::filesystem::path MoveFileAside(const std::filesystem::path& file);
// The same name, but the file stays where it is and a copy goes aside: for a file the game
// goes on using after mending it.
std::filesystem::path CopyFileAside(const std::filesystem::path& file);

}  // namespace engine
