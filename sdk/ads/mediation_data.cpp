/*
 * Reads the share of each ad network from settings text and writes shares back out as JSON or as a
 * readable line. A negative share makes parsing throw instead of returning settings.
 */
#include "sdk/ads/mediation_data.h"

#include "engine/core/text_format.h"

namespace sdk {

std::string MediationPercent::ToString() const {
  return engine::Format("Mediation: max {0}, ironsource {1}, admob {2}", MaxApplovin, Ironsource, Admob);
}

// Gives the inner object only. Parse looks for these keys under "data", so wrap the result before
// feeding it back.
nlohmann::ordered_json MediationPercent::ToJson() const {
  return {{"MaxApplovin", MaxApplovin}, {"Ironsource", Ironsource}, {"Admob", Admob}};
}

MediationData MediationData::Parse(const std::string& text) {
  auto json = ParseOrdered(text);
  RequireObject(json, "the mediation settings");
  MediationData settings;
  // A missing or null "data" is accepted and leaves the default shares in place.
  if (auto it = json.find("data"); it != json.end() && !it->is_null()) {
    RequireObject(*it, "data");
    ReadMember(*it, "MaxApplovin", settings.data.MaxApplovin);
    ReadMember(*it, "Ironsource", settings.data.Ironsource);
    ReadMember(*it, "Admob", settings.data.Admob);
  }
  const MediationPercent& p = settings.data;
  // Zero passes, but a single share of -1 rejects the whole text.
  if (p.MaxApplovin < 0 || p.Ironsource < 0 || p.Admob < 0)
    throw nlohmann::ordered_json::type_error::create(302, "a share is negative: " + p.ToString(), nullptr);
  return settings;
}

}  // namespace sdk
