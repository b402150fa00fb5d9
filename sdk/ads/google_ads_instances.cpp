/*
 * Recognises the name "googleadsmanager" in any letter case; serving ads is left to the base's
 * empty defaults.
 */
#include "sdk/ads/google_ads_instances.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"

namespace sdk {

bool GoogleAdsInstances::ValidateNetwork(const std::string& sourceCode) {
  bool same = SameSource(sourceCode, "googleadsmanager");
  engine::Log::Debug(engine::Format(" ValidateNetwork {0} {1}", sourceCode, same));
  return same;
}

}  // namespace sdk
