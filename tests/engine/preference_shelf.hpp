#pragma once

// A preference medium in memory, standing in for the browser's local storage (or a disk): it
// can be filled (writes fail), switched off (reads fail), and counts its writes. Its state
// lives in a Shelf the test keeps, so another "game" or "tab" can change the stored document
// under the store.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/preference_store.hpp"

class ShelfMedium : public engine::PreferenceMedium {
  public:
    struct Shelf {
        std::optional<std::string> document;
        std::vector<std::string> asides;
        bool unreadable = false;
        bool full = false;
        int writes = 0;
    };
    explicit ShelfMedium(Shelf& shelf) : shelf_(shelf) {}
    std::string Name() const override { return "shelf"; }
    Found Read() const override {
        if (shelf_.unreadable) {
            return {Found::Kind::Unreadable, {}, "shelf: switched off"};
        }
        if (!shelf_.document) {
            return {};
        }
        return {Found::Kind::Text, *shelf_.document, {}};
    }
    void Write(const std::string& text) override {
        if (shelf_.full) {
            throw std::runtime_error("full");
        }
        shelf_.document = text;
        ++shelf_.writes;
    }
    std::string MoveAside() override {
        shelf_.asides.push_back(shelf_.document.value_or(""));
        shelf_.document.reset();
        return "shelf.moved";
    }
    std::string CopyAside() override {
        shelf_.asides.push_back(shelf_.document.value_or(""));
        return "shelf.copy";
    }

  private:
    Shelf& shelf_;
};

inline engine::PreferenceStore OnShelf(ShelfMedium::Shelf& shelf) {
    return engine::PreferenceStore(std::make_unique<ShelfMedium>(shelf));
}
