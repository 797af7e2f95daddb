#pragma once

#include <cstdint>

namespace game {

// What a connector asks of the object it belongs to (a track piece or a portal): how it is
// turned, and to carry water once the route reaches it. The connector knows no more of
// either.
class ConnectorOwner {
  public:
    virtual ~ConnectorOwner() = default;
    virtual std::int32_t Rotate() const = 0;
    // step: the step number of the join that reached it.
    virtual void MarkWater(std::int32_t step) = 0;
    // A portal, whose link end leads out of its partner.
    virtual bool IsPortal() const { return false; }
};

}  // namespace game
