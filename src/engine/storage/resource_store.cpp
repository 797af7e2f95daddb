#include "engine/storage/resource_store.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "engine/log/log.hpp"
#include "engine/storage/text_file.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kExtensions = {".json", ".csv", ".txt"};

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::status(p, ec));
}

bool IsHidden(const fs::path& name) {
    const std::string text = name.string();
    return !text.empty() && text.front() == '.';
}

// Entries of a folder that pass a filter, by name, sorted and unique.
template <typename Keep>
std::vector<std::string> Names(const std::optional<fs::path>& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) {
        return names;
    }
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (IsHidden(name)) {
            continue;
        }
        if (auto entry = keep(*it, name)) {
            names.push_back(std::move(*entry));
        }
    }
    if (ec) {
        Log::Error("cannot list " + folder->string() + ": " + ec.message());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Paths come from level data: keep control bytes out of the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return out;
}

}  // namespace

ResourceStore::ResourceStore(fs::path resourcesRoot) : root_(std::move(resourcesRoot)) {}

std::optional<fs::path> ResourceStore::Resolve(std::string_view path, bool allowEmpty) const {
    const fs::path relative(path);
    const char* problem = nullptr;
    if (path.empty() && !allowEmpty) {
        problem = "it is empty";
    } else if (path.find('\0') != std::string_view::npos) {
        problem = "it holds a NUL character";
    } else if (relative.has_root_path()) {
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
    std::optional<fs::path> found;
    if (base->has_extension() && Exists(*base)) {
        found = *base;
    }
    for (const char* ext : kExtensions) {
        if (found) {
            break;
        }
        fs::path candidate = *base;
        candidate += ext;
        if (Exists(candidate)) {
            found = std::move(candidate);
        }
    }
    if (!found) {
        return std::nullopt;
    }
    TextFile file = ReadTextFile(*found);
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
    return Names(
        Resolve(folder, true),
        [](const fs::directory_entry& entry, const fs::path& name) -> std::optional<std::string> {
            std::error_code ec;
            const fs::file_status status = entry.status(ec);
            if (fs::is_regular_file(status)) {
                return name.stem().string();
            }
            // A subfolder is no asset; one named like an asset, or anything that is neither
            // file nor folder, would be taken for one by whoever lists the folder.
            const bool named = std::find(kExtensions.begin(), kExtensions.end(),
                                         name.extension().string()) != kExtensions.end();
            if (!fs::is_directory(status) || named) {
                Log::Error("skipping " + Printable(entry.path().string()) + ": not a regular file");
            }
            return std::nullopt;
        });
}

std::vector<std::string> ResourceStore::ListFolders(std::string_view folder) const {
    return Names(
        Resolve(folder, true),
        [](const fs::directory_entry& entry, const fs::path& name) -> std::optional<std::string> {
            std::error_code ec;
            if (!entry.is_directory(ec)) {
                return std::nullopt;
            }
            return name.string();
        });
}

}  // namespace engine
