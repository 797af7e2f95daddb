#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

#include "platform/render/sdl_handles.hpp"

namespace platform {

// A bounded cache of textures that drops the least recently used one when full, so a long
// session with changing texts or screen sizes keeps a steady amount of video memory.
template <typename Key>
class TextureCache {
  public:
    explicit TextureCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached texture, or nullptr; a hit makes the entry the most recent.
    SDL_Texture* Find(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->second.get();
    }

    SDL_Texture* Insert(const Key& key, TexturePtr texture) {
        if (const auto it = index_.find(key); it != index_.end()) {
            entries_.erase(it->second);
            index_.erase(it);
        }
        entries_.emplace_front(key, std::move(texture));
        index_[key] = entries_.begin();
        while (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second.get();
    }

    void Clear() {
        index_.clear();
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }

  private:
    using Entry = std::pair<Key, TexturePtr>;
    std::size_t capacity_;
    std::list<Entry> entries_;
    std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform
