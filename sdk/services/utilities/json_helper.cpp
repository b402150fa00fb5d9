/*
 * Re-indents JSON text by parsing it fully and dumping it again, with an ordered JSON type so that
 * object keys are not sorted on the way.
 */
#include "sdk/services/utilities/json_helper.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/json_limits.h"

namespace sdk {

std::string JsonHelper::JsonPrettify(std::string_view json) {
  auto parsed = engine::ParseLimitedJson<nlohmann::ordered_json>(json, "json");
  if (parsed.is_discarded()) {
    engine::Log::Warning("json: cannot prettify text that is not JSON; keeping it as it is");
    return std::string(json);
  }
  return parsed.dump(2);
}

}  // namespace sdk
