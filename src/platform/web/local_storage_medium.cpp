#include "platform/web/local_storage_medium.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/web/page_bridge.hpp"

namespace platform {
namespace {

// The whole stored text, a NUL inside it included (the store reports and mends one).
std::optional<std::string> Get(const std::string& key) {
    int length = 0;
    const std::unique_ptr<char, decltype(&std::free)> text{
        tracklay_storage_get(key.c_str(), &length), &std::free};
    if (!text) {
        return std::nullopt;
    }
    return std::string(text.get(), static_cast<std::size_t>(std::max(0, length)));
}

}  // namespace

engine::PreferenceMedium::Found LocalStorageMedium::Read() const {
    // Storage that is switched off reads as empty: the game runs, and every write says why
    // it failed.
    auto text = Get(key_);
    if (!text) {
        return {};
    }
    return {Found::Kind::Text, std::move(*text), {}};
}

void LocalStorageMedium::Write(const std::string& text) {
    if (tracklay_storage_set(key_.c_str(), text.c_str()) == 0) {
        throw std::runtime_error("local storage refused " + key_ + " (full or switched off)");
    }
}

std::string LocalStorageMedium::AsideKey() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        key_ + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    // Never over an earlier one: a second bad document in the same second gets a counter.
    std::string aside = base;
    // Probes until a key is unused: if the base and "-1" are taken, the result ends in "-2".
    for (int counter = 1; Get(aside); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    return aside;
}

std::string LocalStorageMedium::MoveAside() {
    const std::string aside = AsideKey();
    if (tracklay_storage_move(key_.c_str(), aside.c_str()) == 0) {
        throw std::runtime_error("cannot move " + key_ + " aside to " + aside);
    }
    return aside;
}

std::string LocalStorageMedium::CopyAside() {
    const std::string aside = AsideKey();
    if (tracklay_storage_copy(key_.c_str(), aside.c_str()) == 0) {
        throw std::runtime_error("cannot copy " + key_ + " aside to " + aside);
    }
    return aside;
}

}  // namespace platform
