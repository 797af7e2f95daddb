/*
 * Turns SVG text into pixel surfaces of an exact size, spreading large pictures over several
 * threads. Parsing cuts the document in two around the end of its root tag and takes the size
 * attributes out, so each raster can write its own size and view box into the gap. RasteriseAll
 * splits big jobs into horizontal bands, lets threads take them one by one, and hands each
 * finished picture to the calling thread. Threads share the job list, one progress record per job
 * and a locked queue of finished jobs.
 */
#include "platform/render/svg_raster.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {
namespace {

// Below this many pixels a picture is one band: a thread costs more than it saves.
constexpr long kBandPixels = 64 * 1024;
constexpr long kMaxBands = 8;

// Every pixel of the rows has full alpha.
bool RowsOpaque(const SDL_Surface& surface) {
    // No alpha mask means nothing can be transparent. A format with alpha that is not four bytes
    // per pixel is not scanned and counts as not opaque, so it is blended at worst.
    const Uint32 mask = surface.format->Amask;
    if (mask == 0 || surface.format->BytesPerPixel != 4) {
        return mask == 0;
    }
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & mask) != mask) {
                return false;
            }
        }
    }
    return true;
}

// Where attribute `name` stands in the tag text, from its name to its closing quote.
struct AttributeSpan {
    std::size_t begin;       // the name's first letter
    std::size_t valueBegin;  // after the opening quote
    std::size_t valueEnd;    // the closing quote
};

// Tries each occurrence of the name from `from` on, and skips those without a quoted value after
// the equals sign. Spaces around the sign are allowed, and either quote mark works as long as the
// same one closes the value.
std::optional<AttributeSpan> FindAttribute(const std::string& tag, const std::string& name,
                                           std::size_t from = 0) {
    std::size_t at = from;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The space before the name keeps a search for width from matching the end of
        // stroke-width.
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) {
            ++eq;
        }
        if (wordStart && eq < tag.size() && tag[eq] == '=') {
            std::size_t open = eq + 1;
            while (open < tag.size() && std::isspace(static_cast<unsigned char>(tag[open]))) {
                ++open;
            }
            if (open < tag.size() && (tag[open] == '"' || tag[open] == '\'')) {
                const std::size_t close = tag.find(tag[open], open + 1);
                if (close != std::string::npos) {
                    return AttributeSpan{at, open + 1, close};
                }
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// The value of attribute `name` in the tag text, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::optional<AttributeSpan> span = FindAttribute(tag, name);
    return span ? tag.substr(span->valueBegin, span->valueEnd - span->valueBegin) : std::string();
}

// The tag text without attribute `name` (and its value).
std::string WithoutAttribute(std::string tag, const std::string& name) {
    std::size_t from = 0;
    // Repeats until none is left, so a repeated attribute goes too. The search resumes where the
    // text was cut, and the space before that point still lets the next attribute match.
    while (const std::optional<AttributeSpan> span = FindAttribute(tag, name, from)) {
        tag.erase(span->begin, span->valueEnd + 1 - span->begin);
        from = span->begin;
    }
    return tag;
}

// Reads every number in the text and skips whatever does not parse: "0 0 24 24" gives four values,
// "24px" gives one, and text without numbers gives an empty list.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p != '\0') {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) {
            ++p;  // a separator (space or comma) or a unit
            continue;
        }
        out.push_back(v);
        p = end;
    }
    return out;
}

std::string Number(float v) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.6g", static_cast<double>(v));
    return buffer.data();
}

}  // namespace

// Returns nullopt when there is no complete root tag or no positive picture size. Otherwise head_
// ends inside the open root tag and rest_ starts at its "/>" or ">", so attributes can be added
// between them.
std::optional<SvgSource> SvgSource::Parse(std::string text) {
    std::size_t open = text.find("<svg");
    // Skips longer tag names that merely begin with the same letters.
    while (open != std::string::npos && open + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[open + 4])) && text[open + 4] != '>') {
        open = text.find("<svg", open + 4);
    }
    if (open == std::string::npos) {
        return std::nullopt;
    }
    std::size_t close = open;
    // A '>' inside a quoted value does not end the tag, so the scan remembers which quote mark is
    // open.
    char quote = 0;
    for (; close < text.size(); ++close) {
        const char c = text[close];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (close >= text.size()) {
        return std::nullopt;
    }
    // A self-closing root ("<svg .../>") keeps its slash in rest_.
    const std::size_t attributesEnd = text[close - 1] == '/' ? close - 1 : close;
    std::string tag = text.substr(open, attributesEnd - open);

    SvgSource source;
    const std::vector<float> box = Numbers(Attribute(tag, "viewBox"));
    // Only a view box of exactly four numbers is used; otherwise the width and height attributes
    // give the size, with 0 for a missing one.
    if (box.size() == 4) {
        source.viewX_ = box[0];
        source.viewY_ = box[1];
        source.viewW_ = box[2];
        source.viewH_ = box[3];
    } else {
        const std::vector<float> w = Numbers(Attribute(tag, "width"));
        const std::vector<float> h = Numbers(Attribute(tag, "height"));
        source.viewW_ = w.empty() ? 0.0f : w.front();
        source.viewH_ = h.empty() ? 0.0f : h.front();
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(source.viewW_ > 0.0f) || !(source.viewH_ > 0.0f)) {
        return std::nullopt;
    }
    // RasteriseRows appends these four itself, and an XML tag may not carry the same attribute
    // twice.
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
        tag = WithoutAttribute(std::move(tag), name);
    }
    source.head_ = text.substr(0, open) + tag;
    source.rest_ = text.substr(attributesEnd);
    return source;
}

// Renders `rows` pixel rows starting at `top` of a picture `height` rows high, which must not be
// 0. With a view box 24 units high and a height of 96, a row is 0.25 units, so top 48 and 24 rows
// show the 6 units from y = 12. Returns null on failure, with the reason in SDL's error text.
SurfacePtr SvgSource::RasteriseRows(int width, int height, int top, int rows) const {
    // The band's part of the view box, stretched over width x rows pixels.
    const float unitsPerRow = viewH_ / static_cast<float>(height);
    std::string text = head_;
    text += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(rows) +
            "\" viewBox=\"" + Number(viewX_) + " " +
            Number(viewY_ + static_cast<float>(top) * unitsPerRow) + " " + Number(viewW_) + " " +
            Number(static_cast<float>(rows) * unitsPerRow) + "\" preserveAspectRatio=\"none\"";
    text += rest_;
    // The stream reads straight from `text` without copying it, so the string has to outlive the
    // load.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (rw == nullptr) {
        return nullptr;
    }
    SurfacePtr surface{IMG_LoadSizedSVG_RW(rw, width, rows)};
    SDL_RWclose(rw);
    // A band of another size would not fit its place in the whole picture, so it counts as a
    // failure.
    if (surface && (surface->w != width || surface->h != rows)) {
        SDL_SetError("the picture came out %dx%d, not %dx%d", surface->w, surface->h, width, rows);
        return nullptr;
    }
    return surface;
}

// Returns once every job is finished, failed ones included. `done` runs on the calling thread,
// once per job and in order of completion; it must not resize `jobs`, since threads hold
// references into it. Each job needs a height of at least 1, and `format` must be a 32-bit one.
void RasteriseAll(std::vector<RasterJob>& jobs, unsigned workers, Uint32 format,
                  const std::function<void(std::size_t)>& done) {
    struct Band {
        std::size_t job;
        int top;
        int rows;
    };
    // What is left of each job, kept apart from the jobs so they stay plain values.
    struct Progress {
        std::atomic<int> bandsLeft{0};
        std::atomic<bool> opaque{true};
    };
    workers = std::max(1u, workers);
    const auto progress = std::make_unique<Progress[]>(jobs.size());
    std::vector<Band> bands;
    std::vector<std::size_t> finished;  // jobs ready for `done`, guarded by `lock`
    std::mutex lock;
    std::condition_variable ready;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        RasterJob& job = jobs[j];
        // Rounded up: 512 x 512 is 262144 pixels, which makes 4 bands of 128 rows. A picture never
        // gets more bands than it has rows.
        const long pixels = static_cast<long>(job.width) * job.height;
        // Cut by the picture's size alone, so the pixels do not depend on the machine.
        const int count = static_cast<int>(std::clamp<long>(
            (pixels + kBandPixels - 1) / kBandPixels, 1, std::min<long>(kMaxBands, job.height)));
        // Bands need a common surface to write into before any thread starts; a single band hands
        // over its own surface instead. If this one cannot be made, the job goes straight to the
        // finished queue without bands, and no lock is needed yet.
        if (count > 1) {
            job.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, format));
            if (!job.surface) {
                job.error = SDL_GetError();
                finished.push_back(j);
                continue;
            }
        }
        progress[j].bandsLeft = count;
        for (int i = 0; i < count; ++i) {
            // Each band ends where the next begins, so rounding leaves no gap: 100 rows in 3 bands
            // start at 0, 33 and 66, and the last has 34 rows.
            const int top = job.height * i / count;
            bands.push_back({j, top, job.height * (i + 1) / count - top});
        }
    }
    // The largest bands first, so the last one to finish is a small one.
    std::stable_sort(bands.begin(), bands.end(), [&jobs](const Band& a, const Band& b) {
        return static_cast<long>(jobs[a.job].width) * a.rows >
               static_cast<long>(jobs[b.job].width) * b.rows;
    });

    const auto run = [&](const Band& band) {
        RasterJob& job = jobs[band.job];
        SurfacePtr part = job.source->RasteriseRows(job.width, job.height, band.top, band.rows);
        if (part && part->format->format != format) {
            part.reset(SDL_ConvertSurfaceFormat(part.get(), format, 0));
        }
        if (!part) {
            const std::lock_guard guard(lock);
            // SDL keeps its error text per thread, so it is read here, on the thread that failed.
            // Bands of one job may fail together, hence the lock.
            job.error = IMG_GetError();
        } else {
            if (!RowsOpaque(*part)) {
                progress[band.job].opaque = false;
            }
            if (band.rows == job.height) {
                job.surface = std::move(part);
            } else {
                // Bands of one picture write disjoint rows of its surface.
                const auto rowBytes = static_cast<std::size_t>(job.width) * 4;
                // Copied row by row because the two surfaces may have different pitches.
                for (int y = 0; y < band.rows; ++y) {
                    std::memcpy(static_cast<std::uint8_t*>(job.surface->pixels) +
                                    static_cast<std::ptrdiff_t>(band.top + y) * job.surface->pitch,
                                static_cast<const std::uint8_t*>(part->pixels) +
                                    static_cast<std::ptrdiff_t>(y) * part->pitch,
                                rowBytes);
                }
            }
        }
        // The atomic countdown lets exactly one thread, the one finishing the last band, complete
        // the job, after all its bands have been written.
        if (--progress[band.job].bandsLeft == 0) {
            const std::lock_guard guard(lock);
            job.opaque = progress[band.job].opaque;
            // One failed band drops the whole picture, so a partly drawn one is never handed on.
            if (!job.error.empty()) {
                job.surface.reset();
            }
            finished.push_back(band.job);
            ready.notify_one();
        }
    };
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each increment claims a different band, so no band is drawn twice and a quick thread
        // simply takes more.
        for (std::size_t i = next++; i < bands.size(); i = next++) {
            run(bands[i]);
        }
    };

    // The calling thread hands each finished picture on (it makes textures, which only it
    // may) while the others rasterise; alone, it rasterises too.
    const unsigned helpers =
        workers == 1 ? 0u : std::min<unsigned>(workers, static_cast<unsigned>(bands.size()));
    // Declared after everything the threads use, so they are joined before any of it is destroyed.
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    if (helpers == 0) {
        work();
    }
    for (std::size_t handed = 0; handed < jobs.size();) {
        std::vector<std::size_t> batch;
        {
            std::unique_lock guard(lock);
            // The condition is checked before sleeping, so jobs that finished earlier, including
            // those drawn by this thread itself, are picked up without a notification.
            ready.wait(guard, [&] { return !finished.empty(); });
            batch.swap(finished);
        }
        // The batch is handled outside the lock, so threads can report more pictures while `done`
        // runs.
        for (const std::size_t j : batch) {
            if (done) {
                done(j);
            }
            ++handed;
        }
    }
}

}  // namespace platform
