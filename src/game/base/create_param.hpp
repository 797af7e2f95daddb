/*
 * Carries the arguments for building board objects. The base holds a template and a cell; some
 * derived types add a rotation, and track pieces a projection as well. Values go in through the
 * constructor, are stored exactly as given without range checks, and come out through const
 * getters.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "engine/di/object_template.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

// What a factory needs to make one board object: the template and the cell it stands on.
// Records are immutable once made.
class CreateParam {
  public:
    // Lets a derived record be deleted through a CreateParam pointer.
    virtual ~CreateParam() = default;

    // The reference points into this record, so it must not outlive it.
    const engine::ObjectTemplate& Prefab() const { return prefab; }
    Vector2Int Position() const { return position; }

    CreateParam(engine::ObjectTemplate prefab_, Vector2Int position_)
        : prefab(std::move(prefab_)), position(position_) {}
    // Declaring the destructor suppresses the implicit move constructor, so without the explicit
    // defaults a move would quietly copy the template.
    CreateParam(const CreateParam&) = default;
    CreateParam(CreateParam&&) = default;
    // This rules out move assignment too, and derived records inherit the limit: a record can be
    // copied but not overwritten.
    CreateParam& operator=(const CreateParam&) = delete;

  private:
    engine::ObjectTemplate prefab;
    Vector2Int position;
};

// A track piece or a station (whose factory always makes its piece STATIC).
class TubeCreateParam : public CreateParam {
  public:
    // Rotation comes before the position here, while the portal and river records take the
    // position first.
    TubeCreateParam(engine::ObjectTemplate prefab_, std::int32_t rotation_, Vector2Int position_,
                    TubeProjectionType projection_)
        : CreateParam(std::move(prefab_), position_),
          rotation(rotation_),
          projection(projection_) {}

    std::int32_t Rotation() const { return rotation; }
    TubeProjectionType Projection() const { return projection; }

  private:
    std::int32_t rotation;
    TubeProjectionType projection;
};

class PortalCreateParam : public CreateParam {
  public:
    PortalCreateParam(engine::ObjectTemplate prefab_, Vector2Int position_, std::int32_t rotation_)
        : CreateParam(std::move(prefab_), position_), rotation(rotation_) {}

    std::int32_t Rotation() const { return rotation; }

  private:
    std::int32_t rotation;
};

// Has the same fields as PortalCreateParam but is a separate type, so neither can be passed in
// place of the other.
class RiverCreateParam : public CreateParam {
  public:
    RiverCreateParam(engine::ObjectTemplate prefab_, Vector2Int position_, std::int32_t rotation_)
        : CreateParam(std::move(prefab_), position_), rotation(rotation_) {}

    std::int32_t Rotation() const { return rotation; }

  private:
    std::int32_t rotation;
};

// Adds no data; only its type sets it apart from the other records.
class StoneCreateParam : public CreateParam {
  public:
    StoneCreateParam(engine::ObjectTemplate prefab_, Vector2Int position_)
        : CreateParam(std::move(prefab_), position_) {}
};

// The background plane.
class PlaneParam : public CreateParam {
  public:
    PlaneParam(engine::ObjectTemplate prefab_, Vector2Int position_)
        : CreateParam(std::move(prefab_), position_) {}
};

}  // namespace game
