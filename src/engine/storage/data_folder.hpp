#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class FileStorage;

// The data folder's advisory lock file: every game on the folder holds it while it reads,
// changes and writes a shared file (prefs.json, a level of the editor) and while it clears
// temporary files left by killed writes.
inline constexpr const char* kDataFolderLock = "tracklay.lock";
// How long a game waits for another's write before it gives up (and tries at the next one).
inline constexpr std::chrono::milliseconds kDataFolderLockWait{2000};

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

// Under a file-size limit (ulimit -f) the system kills a process whose write would pass it
// (SIGXFSZ). Ignored, the write fails instead (EFBIG), which the writer reports like any
// other failed write. Called once at start.
void IgnoreFileSizeSignal();

// True for the name of a temporary file WriteFileAtomically makes for target (a file name):
// .<target>.tmp-XXXXXX.
bool IsTemporaryFileOf(std::string_view name, std::string_view target);

// Removes the files of the folders that isTemporary names, holding lockFile meanwhile: a
// write in flight holds it too, so what is found then is left by a write that was killed.
// Nothing is locked or removed when there is nothing to remove; when the lock cannot be had
// within wait the files stay for the next start. Returns how many were removed.
int RemoveStaleTemporaryFiles(FileStorage& storage,
                              const std::vector<std::filesystem::path>& folders,
                              const std::filesystem::path& lockFile,
                              const std::function<bool(std::string_view name)>& isTemporary,
                              std::chrono::milliseconds wait = kDataFolderLockWait);

}  // namespace engine
