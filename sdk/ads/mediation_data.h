#pragma once
// The mediation settings: each network's share in the random network choice
// (remote value "mediation_config", {"data":{"MaxApplovin":70,"Ironsource":0,"Admob":30}})
// and the formats each network serves (editor-set).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_json.h"
#include "sdk/services/utilities/serializable_dictionary.h"

namespace sdk {

struct MediationPercent {
  int MaxApplovin = 0;  // shares in percent
  int Ironsource = 0;
  int Admob = 0;

  // "Mediation: max {0}, ironsource {1}, admob {2}".
  std::string ToString() const;
  nlohmann::ordered_json ToJson() const;
  bool operator==(const MediationPercent&) const = default;
};

struct MediationData {
  MediationPercent data;

  // Parses a whole text; a malformed or wrongly typed text, or a negative
  // share, throws a JSON error.
  static MediationData Parse(const std::string& text);
  nlohmann::ordered_json ToJson() const { return {{"data", data.ToJson()}}; }
};

// Network -> the formats it serves, in the order the editor lists them.
struct MediationFormat2 {
  SerializableDictionary<MediationType, std::vector<AdType>> mediationFormats;
};

// Declared for the editor; nothing reads it.
struct MediationFormat {
  std::vector<AdType> maxFormats;
  std::vector<AdType> isFormats;
  std::vector<AdType> admobFormats;
};

}  // namespace sdk
