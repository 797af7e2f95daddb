#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable name of a type for error messages ("engine::Scene", not a mangled symbol).
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace engine
