#pragma once

namespace game {

// What the title menu shows, for what builds the scene again under it: the player who was
// looking at the package panel comes back to it (the reload's note kPackagesNote), not to the
// title. The composition root binds it to the menus (GameTitleScreen).
class TitleScreen {
  public:
    static constexpr const char* kPackagesNote = "package panel";

    virtual ~TitleScreen() = default;
    virtual bool ShowsPackages() const = 0;
};

}  // namespace game
