/*
 * Keeps file contents in a sorted map and made folders in a sorted set, both under normalized path
 * strings. Public calls that take a path turn it into such a string with Key before they look
 * anything up, so different spellings of one path meet at one entry. A folder needs no record of
 * its own: IsFolder also accepts a path that some stored key lies below. Because keys are sorted,
 * everything below a folder is one unbroken run, which IsFolder probes and List walks. Writers
 * check the target folder first and change the map only afterwards, so a refused write leaves the
 * storage as it was.
 */
#include "engine/storage/memory_storage.hpp"

#include <chrono>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Everything below a folder starts with this.
std::string Below(const std::string& folder) {
    return folder.ends_with('/') ? folder : folder + "/";
}

// "a/b" gives "a", "/a" gives "/" and a bare "a" gives ".". The two ends map to themselves, so a
// loop going upwards must stop at them.
std::string ParentOf(const std::string& key) {
    const std::size_t slash = key.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : key.substr(0, slash);
}

TextFile Refuse(TextFile::Problem problem, const std::string& file, const std::string& why) {
    TextFile result;
    result.problem = problem;
    result.error = file + ": " + why;
    return result;
}

}  // namespace

// Purely lexical: "a/./b/../c/" becomes "a/c". Nothing is resolved against a working directory, so
// a relative and an absolute path stay different keys.
std::string MemoryStorage::Key(const fs::path& path) {
    std::string key = path.lexically_normal().generic_string();
    // Normalizing keeps a trailing slash, which would make "a/" and "a" two keys. The size check
    // spares the root "/".
    while (key.size() > 1 && key.ends_with('/')) {
        key.pop_back();
    }
    return key.empty() ? "." : key;
}

bool MemoryStorage::IsFolder(const std::string& key) const {
    if (folders_.contains(key)) {
        return true;
    }
    // The added slash keeps "ab/c" from counting as something inside "a". If any key starts with
    // this prefix, lower_bound lands on the first of them, so one probe per container is enough.
    const std::string below = Below(key);
    const auto file = files_.lower_bound(below);
    if (file != files_.end() && file->first.starts_with(below)) {
        return true;
    }
    const auto folder = folders_.lower_bound(below);
    return folder != folders_.end() && folder->starts_with(below);
}

// Must run before files_[key], which would create the entry even for a write that is then refused.
void MemoryStorage::NeedFolderOf(const std::string& key) const {
    if (IsFolder(key)) {
        throw std::runtime_error("cannot replace " + key + ": Is a directory");
    }
    if (!IsFolder(ParentOf(key))) {
        throw std::runtime_error("cannot write " + key + ": No such file or directory");
    }
}

TextFile MemoryStorage::Read(const fs::path& file, std::size_t maxBytes) const {
    const std::string key = Key(file);
    const auto found = files_.find(key);
    if (found == files_.end()) {
        // Told apart from a missing file because callers act on it: the preference store takes
        // Missing for a first run but leaves a NotRegular document alone.
        if (IsFolder(key)) {
            return Refuse(TextFile::Problem::NotRegular, file.string(), "is a folder, not a file");
        }
        return Refuse(TextFile::Problem::Missing, file.string(),
                      "cannot open it: No such file or directory");
    }
    // A file of exactly maxBytes passes. The check comes before the text is copied.
    if (found->second.size() > maxBytes) {
        return Refuse(TextFile::Problem::TooLarge, file.string(),
                      "larger than " + std::to_string(maxBytes) + " bytes");
    }
    TextFile result;
    result.text = found->second;
    return result;
}

FolderListing MemoryStorage::List(const fs::path& folder) const {
    FolderListing listing;
    const std::string key = Key(folder);
    if (!IsFolder(key)) {
        // found stays false here, which tells an absent folder from an empty one.
        return listing;
    }
    listing.found = true;
    const std::string below = Below(key);
    // Many stored paths can share one first segment; the map keeps one entry for each name and
    // hands them out sorted by name.
    std::map<std::string, FolderEntry, std::less<>> seen;
    const auto add = [&](const std::string& path, std::uintmax_t size, bool isFile) {
        const std::string rest = path.substr(below.size());
        const std::size_t slash = rest.find('/');
        FolderEntry entry;
        // Below "a/", the path "a/b/c.txt" leaves "b/c.txt", so the name is "b" and the slash
        // makes it a folder. Without a slash, npos takes the whole rest as the name.
        entry.name = rest.substr(0, slash);
        if (entry.name.empty()) {
            return;
        }
        entry.kind = isFile && slash == std::string::npos ? FolderEntry::Kind::File
                                                          : FolderEntry::Kind::Folder;
        entry.size = entry.kind == FolderEntry::Kind::File ? size : 0;
        seen.try_emplace(entry.name, std::move(entry));
    };
    // Keys with the same prefix are neighbours in the sorted map, so the first key without it ends
    // the walk.
    for (auto it = files_.lower_bound(below); it != files_.end() && it->first.starts_with(below);
         ++it) {
        add(it->first, it->second.size(), true);
    }
    for (auto it = folders_.lower_bound(below); it != folders_.end() && it->starts_with(below);
         ++it) {
        add(*it, 0, false);
    }
    for (auto& [name, entry] : seen) {
        listing.entries.push_back(std::move(entry));
    }
    return listing;
}

void MemoryStorage::WriteAtomically(const fs::path& file, std::string_view content) {
    const std::string key = Key(file);
    NeedFolderOf(key);
    files_[key] = std::string(content);
}

std::uintmax_t MemoryStorage::Append(const fs::path& file, std::string_view text) {
    const std::string key = Key(file);
    NeedFolderOf(key);
    // An absent file starts out as an empty string here, so appending also creates it.
    std::string& content = files_[key];
    content += text;
    return content.size();
}

// Moves files only, never folders, and replaces a file already at the target. Failure is reported
// by false, with nothing changed.
bool MemoryStorage::Rename(const fs::path& from, const fs::path& to) {
    const auto found = files_.find(Key(from));
    const std::string target = Key(to);
    if (found == files_.end() || IsFolder(target) || !IsFolder(ParentOf(target))) {
        return false;
    }
    std::string content = std::move(found->second);
    // Erased before the target is stored: when both paths give the same key, the other order would
    // delete the file just written.
    files_.erase(found);
    files_[target] = std::move(content);
    return true;
}

// True only when a file was there. A folder that existed merely because this file lay in it
// disappears too; one made by MakeFolders stays.
bool MemoryStorage::Remove(const fs::path& file) {
    return files_.erase(Key(file)) > 0;
}

fs::path MemoryStorage::AsideName(const fs::path& file) const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        Key(file) + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::string aside = base;
    // Two copies within one second share the base name, so the second gets "-1", the next "-2",
    // until neither a file nor a folder has the name.
    for (int counter = 1; files_.contains(aside) || IsFolder(aside); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    return aside;
}

fs::path MemoryStorage::Aside(const fs::path& file, bool move) {
    const auto found = files_.find(Key(file));
    if (found == files_.end()) {
        throw std::runtime_error(std::string(move ? "cannot move " : "cannot copy ") +
                                 file.string() + " aside: no such file");
    }
    const std::string aside = AsideName(file).string();
    // Inserting into a std::map leaves found valid, so it can still be erased below. AsideName
    // returned a free name, so this overwrites nothing.
    files_[aside] = move ? std::move(found->second) : found->second;
    if (move) {
        files_.erase(found);
    }
    return aside;
}

fs::path MemoryStorage::MoveAside(const fs::path& file) {
    return Aside(file, true);
}

fs::path MemoryStorage::CopyAside(const fs::path& file) {
    return Aside(file, false);
}

namespace {

// Holds a key in the set of locked names until destroyed. The set is shared, so a lock may outlive
// the storage that gave it out.
class MemoryLock : public FileLock {
  public:
    MemoryLock(std::shared_ptr<std::set<std::string, std::less<>>> locked, std::string key)
        : locked_(std::move(locked)), key_(std::move(key)) {}
    ~MemoryLock() override { locked_->erase(key_); }

  private:
    std::shared_ptr<std::set<std::string, std::less<>>> locked_;
    std::string key_;
};

}  // namespace

// The wait time is ignored: a key already held throws at once. The name goes only into the locked
// set, so no lock file shows up in List or Files.
std::unique_ptr<FileLock> MemoryStorage::Lock(const fs::path& lockFile, std::chrono::milliseconds) {
    std::string key = Key(lockFile);
    if (!locked_->insert(key).second) {
        throw std::runtime_error("cannot lock " + key + ": held by another game");
    }
    return std::make_unique<MemoryLock>(locked_, std::move(key));
}

void MemoryStorage::MakeFolders(const fs::path& folder) {
    const std::string key = Key(folder);
    if (files_.contains(key)) {
        throw std::runtime_error("cannot make the folder " + key + ": a file is there");
    }
    // "a/b/c" records "a/b/c", "a/b" and "a". Stopping at "/" and "." is what ends the loop, as
    // ParentOf returns those unchanged.
    for (std::string at = key; at != "/" && at != "."; at = ParentOf(at)) {
        folders_.insert(at);
    }
}

void MemoryStorage::Put(const fs::path& file, std::string content) {
    const std::string key = Key(file);
    MakeFolders(ParentOf(key));
    files_[key] = std::move(content);
}

void MemoryStorage::CopyTree(const FileStorage& from, const fs::path& folder, const fs::path& to) {
    const FolderListing listing = from.List(folder);
    if (!listing.found) {
        return;
    }
    // Made even when the listing has no entries, so empty folders are copied too.
    MakeFolders(to);
    for (const FolderEntry& entry : listing.entries) {
        if (entry.kind == FolderEntry::Kind::Folder) {
            CopyTree(from, folder / entry.name, to / entry.name);
        } else if (entry.kind == FolderEntry::Kind::File) {
            TextFile read =
                from.ReadText(folder / entry.name, std::numeric_limits<std::size_t>::max());
            // A file whose reading gave no text is passed over, and the copy goes on with the next
            // entry.
            if (read.text) {
                Put(to / entry.name, std::move(*read.text));
            }
        }
    }
}

}  // namespace engine
