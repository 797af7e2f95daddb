#pragma once

#include <string>

namespace game {

// Who the application is to the outside: its identifier and its page in the app store,
// which the rating prompt and the options dialog open.
struct ApplicationSetting {
    std::string applicationIdentifier = "com.tracklay.game";
    std::string storeAddress = "https://play.google.com/store/apps/details?id=com.tracklay.game";

    bool operator==(const ApplicationSetting&) const = default;
};

}  // namespace game
