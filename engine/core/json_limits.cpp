/*
 * Measures size and bracket depth in one pass over the raw text, before any value exists.
 */
#include "engine/core/json_limits.h"

namespace engine {

std::string JsonLimitError(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return "refused a JSON text of " + std::to_string(text.size()) + " bytes (limit " +
           std::to_string(limits.maxBytes) + ")";
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The limit itself is allowed: with maxDepth 2, "[[" passes and a third "[" is refused.
      if (++depth > limits.maxDepth)
        return "refused a JSON text nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    } else if (c == ']' || c == '}') {
      // Unbalanced closers are the parser's to reject.
      if (depth > 0) --depth;
    }
  }
  return {};
}

}  // namespace engine
