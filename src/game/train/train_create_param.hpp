#pragma once

#include "game/base/create_param.hpp"

namespace game {

// An engine or a wagon: its template and its cell.
class TrainCreateParam : public CreateParam {
  public:
    using CreateParam::CreateParam;
};

}  // namespace game
