/*
 * Carries the three numbers of the level-complete dialog on top of the texts and actions of a
 * plain confirmation, fixed once constructed.
 */
#pragma once

#include <cstdint>

#include "game/menu/dialog/confirm_dialog_param.hpp"

namespace game {

// The level-complete dialog: the train's size, the railway's length and the coins paid.
class CongradulationDialogParam : public ConfirmDialogParam {
  public:
    // The first key is the body here; the caption and both button texts stay unset, so the
    // template's own button labels remain.
    CongradulationDialogParam(Key body, int32_t railwayCount, int32_t wagonCount, int32_t reward,
                              Action yes, Action no)
        : ConfirmDialogParam(std::move(body), std::move(yes), std::move(no)),
          railwayCount_(railwayCount),
          wagonCount_(wagonCount),
          reward_(reward) {}
    // Here the first key is the caption, and the body follows the numbers. In both constructors
    // the railway comes before the wagons.
    CongradulationDialogParam(Key header, int32_t railwayCount, int32_t wagonCount, int32_t reward,
                              Key body, Action yes, Action no, Key yesText, Key noText)
        : ConfirmDialogParam(std::move(header), std::move(body), std::move(yes), std::move(no),
                             std::move(yesText), std::move(noText)),
          railwayCount_(railwayCount),
          wagonCount_(wagonCount),
          reward_(reward) {}

    int32_t RailwayCount() const { return railwayCount_; }
    int32_t WagonCount() const { return wagonCount_; }
    int32_t Reward() const { return reward_; }

  private:
    int32_t railwayCount_;
    int32_t wagonCount_;
    int32_t reward_;
};

}  // namespace game
