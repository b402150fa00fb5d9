/*
 * Shortens type names for singleton objects and forwards the quit flag to the service set current
 * at the call.
 */
#include "sdk/services/utilities/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace sdk {
std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // The backward search starts at the template bracket, so a::B<c::D> gives B<c::D> rather than
  // D>.
  size_t template_start = name.find('<');
  size_t colon = name.rfind("::", template_start);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void SingletonRegistry::SetApplicationQuitting(bool quitting) {
  ServiceSet::Current().SetApplicationQuitting(quitting);
}
bool SingletonRegistry::ApplicationQuitting() { return ServiceSet::Current().ApplicationQuitting(); }

}  // namespace sdk
