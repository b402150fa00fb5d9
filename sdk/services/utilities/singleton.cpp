/*
 * Holds the process-wide singleton state, a reset counter and a quitting flag, both atomic, and
 * shortens type names. A reset raises the counter and clears the flag.
 */
#include "sdk/services/utilities/singleton.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace sdk {
namespace {
std::atomic<int> g_epoch{1};
std::atomic<bool> g_quitting{false};
}  // namespace

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Searching back from the first angle bracket leaves namespaces inside template arguments alone:
  // sdk::Pool<a::B> gives Pool<a::B>.
  size_t template_start = name.find('<');
  size_t colon = name.rfind("::", template_start);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

int SingletonRegistry::Epoch() { return g_epoch.load(); }

void SingletonRegistry::ResetAll() {
  g_epoch.fetch_add(1);
  g_quitting = false;
}

void SingletonRegistry::SetApplicationQuitting(bool quitting) { g_quitting = quitting; }
bool SingletonRegistry::ApplicationQuitting() { return g_quitting.load(); }

}  // namespace sdk
