#pragma once

#include <string>

#include "engine/storage/preference_store.hpp"

namespace platform {

// Keeps the preference document in one entry of the page's local storage. Setting an entry
// replaces it whole, so a write is all or nothing; a document kept aside goes to
// "<key>.corrupt-<time>".
class LocalStorageMedium : public engine::PreferenceMedium {
  public:
    explicit LocalStorageMedium(std::string key) : key_(std::move(key)) {}
    std::string Name() const override { return "local storage " + key_; }
    Found Read() const override;
    void Write(const std::string& text) override;
    std::string MoveAside() override;
    std::string CopyAside() override;

  private:
    std::string AsideKey() const;

    std::string key_;
};

}  // namespace platform
