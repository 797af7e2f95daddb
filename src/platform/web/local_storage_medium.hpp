#pragma once

#include <optional>
#include <string>

#include "engine/storage/preference_store.hpp"

namespace platform {

// Keeps the preference document in one entry of the page's local storage. Setting an entry
// replaces it whole, so a write is all or nothing; an unreadable document is kept under
// "<key>.corrupt-<time>".
class LocalStorageMedium : public engine::PreferenceMedium {
  public:
    explicit LocalStorageMedium(std::string key) : key_(std::move(key)) {}
    std::string Name() const override { return "local storage " + key_; }
    std::optional<std::string> Read() const override;
    void Write(const std::string& text) override;
    std::string MoveAside() override;

  private:
    std::string key_;
};

}  // namespace platform
