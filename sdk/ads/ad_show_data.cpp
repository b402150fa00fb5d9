/*
 * Converts the replace rules between JSON text and AdShowData. Parse requires an object at the top
 * and for each rule, keeps the rules in list order, and returns them only once the whole text has
 * been read.
 */
#include "sdk/ads/ad_show_data.h"

#include "sdk/ads/ads_json.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Null counts as no rates and gives an empty list; other values that are not objects are refused,
// with what naming the member.
AdShowPercent PercentFromJson(const Json& json, const char* what) {
  AdShowPercent percent;
  if (json.is_null()) return percent;
  RequireObject(json, what);
  ReadMember(json, "adsRates", percent.adsRates);
  return percent;
}

Json PercentToJson(const AdShowPercent& percent) { return Json{{"adsRates", percent.adsRates}}; }

}  // namespace

AdShowData AdShowData::Parse(const std::string& text) {
  Json json = ParseOrdered(text);
  RequireObject(json, "the replace rules");
  AdShowData rules;
  ReadMember(json, "interSecond", rules.interSecond);
  // Missing or null "data" means no rules, but a value of another kind throws.
  if (auto it = json.find("data"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw Json::type_error::create(302, "data must be a list", nullptr);
    for (const Json& item : *it) {
      RequireObject(item, "a replace rule");
      AdShowInfo info;
      ReadMember(item, "position", info.position);
      ReadMember(item, "sureRate", info.sureRate);
      // Without an L1 or L2 member, that draw keeps its empty rate list.
      if (auto l1 = item.find("L1"); l1 != item.end()) info.L1 = PercentFromJson(*l1, "L1");
      if (auto l2 = item.find("L2"); l2 != item.end()) info.L2 = PercentFromJson(*l2, "L2");
      rules.data.push_back(std::move(info));
    }
  }
  return rules;
}

Json AdShowData::ToJson() const {
  Json list = Json::array();
  for (const AdShowInfo& info : data)
    list.push_back({{"position", info.position},
                    {"sureRate", info.sureRate},
                    {"L1", PercentToJson(info.L1)},
                    {"L2", PercentToJson(info.L2)}});
  return Json{{"data", list}, {"interSecond", interSecond}};
}

}  // namespace sdk
