#pragma once
// What every HTTP request must pass before it is sent, whatever carries it:
// http(s) only, plain http only to this machine, no line breaks smuggled
// into the method or the headers.

#include <string>

#include "engine/net/http_client.h"

namespace engine {

// Why the request may not be sent; empty when it may.
std::string HttpPolicyRefusal(const HttpRequest& request);

}  // namespace engine
