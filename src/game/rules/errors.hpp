#pragma once

#include <stdexcept>
#include <string>

namespace game::rules {

// A value outside an enumeration's table or a range of the board's rules; names the
// parameter ("tuneType" for the board enumerations).
class ArgumentOutOfRange : public std::out_of_range {
  public:
    ArgumentOutOfRange(const std::string& paramName, const std::string& detail)
        : std::out_of_range(detail + " (Parameter '" + paramName + "')"), param_(paramName) {}
    const std::string& ParamName() const { return param_; }

  private:
    std::string param_;
};

}  // namespace game::rules
