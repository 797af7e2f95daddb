#include "platform/web/local_storage_medium.hpp"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/web/page_bridge.hpp"

namespace platform {
namespace {

bool Exists(const std::string& key) {
    const std::unique_ptr<char, decltype(&std::free)> text{tracklay_storage_get(key.c_str()),
                                                           &std::free};
    return text != nullptr;
}

}  // namespace

std::optional<std::string> LocalStorageMedium::Read() const {
    const std::unique_ptr<char, decltype(&std::free)> text{tracklay_storage_get(key_.c_str()),
                                                           &std::free};
    if (!text) {
        return std::nullopt;
    }
    return std::string(text.get());
}

void LocalStorageMedium::Write(const std::string& text) {
    if (tracklay_storage_set(key_.c_str(), text.c_str()) == 0) {
        throw std::runtime_error("local storage refused " + key_ + " (full or switched off)");
    }
}

std::string LocalStorageMedium::MoveAside() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        key_ + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    // The move never overwrites: a second bad document in the same second gets a counter.
    std::string aside = base;
    for (int counter = 1; Exists(aside); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    if (tracklay_storage_move(key_.c_str(), aside.c_str()) == 0) {
        throw std::runtime_error("cannot keep " + key_ + " as " + aside);
    }
    return aside;
}

}  // namespace platform
