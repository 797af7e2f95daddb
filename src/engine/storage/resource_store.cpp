/*
 * Finds text resources below one root folder of a storage and lists the names in its folders.
 * Every path a caller gives passes Resolve first, which logs and refuses those that could not lie
 * under the root. Loading then tries a row of candidate names, while both listings share one
 * routine and differ only in the filter they hand it. Nothing is cached here, so each call asks
 * the storage again. Failures come back as empty results rather than exceptions.
 */
#include "engine/storage/resource_store.hpp"

#include <algorithm>
#include <array>

#include "engine/log/log.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/text_file.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The order is the order of search: with both a.json and a.csv present, loading "a" gives the JSON
// file.
constexpr std::array<const char*, 3> kExtensions = {".json", ".csv", ".txt"};

bool IsHidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

// Entries of a folder that pass a filter, by name, sorted and unique.
template <typename Keep>
std::vector<std::string> Names(const FileStorage& storage, const std::optional<fs::path>& folder,
                               Keep keep) {
    std::vector<std::string> names;
    // The path was refused, and Resolve has already logged why.
    if (!folder) {
        return names;
    }
    const FolderListing listing = storage.List(*folder);
    for (const FolderEntry& entry : listing.entries) {
        if (IsHidden(entry.name)) {
            continue;
        }
        if (auto name = keep(*folder, entry)) {
            names.push_back(std::move(*name));
        }
    }
    // The names found before the listing broke off are still returned.
    if (!listing.error.empty()) {
        Log::Error(listing.error);
    }
    std::sort(names.begin(), names.end());
    // unique removes only equal neighbours, hence the sort before it. Duplicates are normal in
    // List, where a.json and a.csv both become "a".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Paths come from level data: keep control bytes out of the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and the
        // letters of UTF-8 text would turn into question marks.
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return out;
}

}  // namespace

ResourceStore::ResourceStore(const FileStorage& storage, fs::path resourcesRoot)
    : storage_(storage), root_(std::move(resourcesRoot)) {}

// Judges the text of the path alone; whether anything exists there is left to the caller. Only
// listings allow an empty path, which means the root itself.
std::optional<fs::path> ResourceStore::Resolve(std::string_view path, bool allowEmpty) const {
    const fs::path relative(path);
    const char* problem = nullptr;
    if (path.empty() && !allowEmpty) {
        problem = "it is empty";
    } else if (path.find('\0') != std::string_view::npos) {
        problem = "it holds a NUL character";
    } else if (relative.has_root_path()) {
        // Joining an absolute path with operator/ would throw root_ away and use that path
        // instead.
        problem = "it is absolute";
    } else if (std::find(relative.begin(), relative.end(), fs::path("..")) != relative.end()) {
        problem = "it leaves the resource folder through \"..\"";
    }
    if (problem != nullptr) {
        Log::Error("refused resource path \"" + Printable(path) + "\": " + problem);
        return std::nullopt;
    }
    return root_ / relative;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path,
                                                   std::string* error) const {
    const auto base = Resolve(path, false);
    if (!base) {
        if (error != nullptr) {
            *error = "refused resource path \"" + Printable(path) + "\"";
        }
        return std::nullopt;
    }
    // Whatever stands at a candidate's name is the asset, even when it is no regular file:
    // reading then says what it is instead of quietly taking it for missing.
    std::vector<fs::path> candidates;
    // "a/b.csv" is tried as it stands and then with each extension added; "a/b" goes straight to
    // a/b.json, a/b.csv and a/b.txt.
    if (base->has_extension()) {
        candidates.push_back(*base);
    }
    for (const char* ext : kExtensions) {
        fs::path candidate = *base;
        // Adds to the name instead of replacing its extension, so "v1.2" becomes "v1.2.json" and
        // not "v1.json".
        candidate += ext;
        candidates.push_back(std::move(candidate));
    }
    TextFile file;
    for (const fs::path& candidate : candidates) {
        file = storage_.ReadText(candidate);
        if (file.problem != TextFile::Problem::Missing) {
            break;
        }
    }
    // Still missing after the loop means that no candidate exists. This is not logged and leaves
    // *error untouched, which lets a caller tell it from a refused or unreadable resource.
    if (file.problem == TextFile::Problem::Missing) {
        return std::nullopt;
    }
    if (!file.text) {
        Log::Error("cannot read resource " + Printable(file.error));
        if (error != nullptr) {
            *error = file.error;
        }
        return std::nullopt;
    }
    return std::move(file.text);
}

std::vector<std::string> ResourceStore::List(std::string_view folder) const {
    return Names(storage_, Resolve(folder, true),
                 [](const fs::path& where, const FolderEntry& entry) -> std::optional<std::string> {
                     const fs::path name(entry.name);
                     // Every regular file that is not hidden is listed, whatever its extension, by
                     // its name without the last one: "a.b.json" gives "a.b".
                     if (entry.kind == FolderEntry::Kind::File) {
                         return name.stem().string();
                     }
                     // A subfolder is no asset; one named like an asset, or anything that is
                     // neither file nor folder, would be taken for one by whoever lists the
                     // folder.
                     const bool named = std::find(kExtensions.begin(), kExtensions.end(),
                                                  name.extension().string()) != kExtensions.end();
                     if (entry.kind != FolderEntry::Kind::Folder || named) {
                         Log::Error("skipping " + Printable((where / name).string()) +
                                    ": not a regular file");
                     }
                     return std::nullopt;
                 });
}

std::vector<std::string> ResourceStore::ListFolders(std::string_view folder) const {
    return Names(storage_, Resolve(folder, true),
                 [](const fs::path&, const FolderEntry& entry) -> std::optional<std::string> {
                     if (entry.kind != FolderEntry::Kind::Folder) {
                         return std::nullopt;
                     }
                     // The name is returned whole, so a folder called "x.json" appears here under
                     // that name, though List skips it with an error.
                     return entry.name;
                 });
}

}  // namespace engine
