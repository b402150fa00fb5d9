#pragma once
// Limits for JSON texts that come from outside the program (remote
// configuration, backend replies, attribution data, ad settings, data files).
//
// The parser itself is iterative, but printing, copying and walking a value
// recurse once per nesting level, so a deeply nested text would exhaust the
// stack long after parsing succeeded. Texts are therefore checked before any
// value is built: a text that breaks a limit is refused with a log line, and
// the caller falls back as it does for a malformed one.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

struct JsonLimits {
  // The whole text, in bytes. The largest shipped data file is about 0.4 MB.
  size_t maxBytes = 8u * 1024u * 1024u;
  // Arrays and objects inside one another. Real texts stay below ten.
  int maxDepth = 64;
};

// Why `text` breaks `limits`, or an empty string when it keeps them. Brackets
// inside strings are not counted.
std::string JsonLimitError(std::string_view text, const JsonLimits& limits = {});

// Parses `text` when it keeps the limits and is well formed; otherwise
// returns a discarded value. A broken limit is logged as "<what>: <why>";
// malformed text is left for the caller to report in its own words.
template <class Json = nlohmann::json>
Json ParseLimitedJson(std::string_view text, std::string_view what, const JsonLimits& limits = {}) {
  if (std::string error = JsonLimitError(text, limits); !error.empty()) {
    Log::Error(std::string(what) + ": " + error);
    return Json(Json::value_t::discarded);
  }
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine
