#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A value outside the table of an enumeration or a range; names the parameter.
class ArgumentOutOfRange : public std::out_of_range {
  public:
    explicit ArgumentOutOfRange(const std::string& paramName, const std::string& detail = {})
        : std::out_of_range(detail.empty() ? "Specified argument was out of the range of valid "
                                             "values. (Parameter '" +
                                                 paramName + "')"
                                           : detail + " (Parameter '" + paramName + "')"),
          param_(paramName) {}
    const std::string& ParamName() const { return param_; }

  private:
    std::string param_;
};

// An operation called in a state where it is not allowed.
class InvalidOperation : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// An index outside a collection.
class IndexError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

}  // namespace engine
