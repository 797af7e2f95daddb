/*
 * Turns a type_info into readable text with the C++ ABI demangler where GCC or Clang supplies it,
 * and otherwise returns the raw name.
 */
#include "engine/di/type_name.hpp"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

std::string DemangledName(const std::type_info& type) {
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name != nullptr) {
        // Copied into the returned string before name frees the demangler's malloc'd buffer.
        return name.get();
    }
#endif
    return type.name();
}

}  // namespace engine
