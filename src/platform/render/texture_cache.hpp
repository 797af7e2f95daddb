#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

#include "platform/render/sdl_handles.hpp"

namespace platform {

// A texture and what the drawer knows of it.
struct CachedTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully covered: it can be copied without blending
    std::size_t bytes() const { return static_cast<std::size_t>(width) * height * 4; }
};

// A bounded cache of textures that drops the least recently used ones when it holds more
// than its count or its bytes, so a long session with changing texts or screen sizes keeps a
// steady amount of video memory. What the current frame used is kept even over the bounds:
// the frame still draws with it.
template <typename Key>
class TextureCache {
  public:
    TextureCache(std::size_t capacity, std::size_t byteBudget)
        : capacity_(capacity), byteBudget_(byteBudget) {}

    // The cached texture, or nullptr; a hit makes the entry the most recent.
    const CachedTexture* Find(const Key& key, std::uint64_t frame) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->lastUse = frame;
        return &it->second->value;
    }

    // Calls visit(key, texture) for the entries from `from` on, in key order, while it
    // returns true; no entry becomes more recent.
    template <typename Visit>
    void VisitFrom(const Key& from, Visit visit) const {
        for (auto it = index_.lower_bound(from); it != index_.end(); ++it) {
            if (!visit(it->first, it->second->value)) {
                return;
            }
        }
    }

    const CachedTexture* Insert(const Key& key, CachedTexture value, std::uint64_t frame) {
        if (const auto it = index_.find(key); it != index_.end()) {
            bytes_ -= it->second->value.bytes();
            entries_.erase(it->second);
            index_.erase(it);
        }
        bytes_ += value.bytes();
        entries_.push_front(Entry{key, std::move(value), frame});
        index_[key] = entries_.begin();
        while ((entries_.size() > capacity_ || bytes_ > byteBudget_) &&
               entries_.back().lastUse < frame) {
            bytes_ -= entries_.back().value.bytes();
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
        return &entries_.front().value;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        Key key;
        CachedTexture value;
        std::uint64_t lastUse = 0;
    };
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;
    std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform
