/*
 * Converts the ads configuration between JSON text and typed structs. Parse reads the outer
 * object, AdsConfigInfo handles its "data" member, and AdsPositionConfig handles each entry of
 * "AdsSet", whose text keys become integers. A wrong key or delay type throws a JSON type_error,
 * which passes through Parse to the caller, so no partly filled result is returned.
 */
#include "sdk/ads/ads_config_data.h"

#include <charconv>

#include "sdk/ads/ads_json.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// The whole text must be consumed: "12" gives 12, while "12a", "+5", an empty key or a number too
// large for int throws.
int ThresholdKey(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw Json::type_error::create(302, "AdsSet key is not a whole number: \"" + text + "\"", nullptr);
  return value;
}

}  // namespace

// An empty result means the position is not listed, which differs from a listed interval of 0.
std::optional<int> AdsPositionConfig::IntervalAt(const std::string& position) const {
  auto it = adsIntersConfig.find(position);
  if (it == adsIntersConfig.end()) return std::nullopt;
  return it->second;
}

AdsPositionConfig AdsPositionConfig::FromJson(const Json& json) {
  RequireObject(json, "an AdsSet entry");
  AdsPositionConfig config;
  if (auto it = json.find("adsIntersConfig"); it != json.end() && !it->is_null()) {
    RequireObject(*it, "adsIntersConfig");
    for (const auto& [position, interval] : it->items()) config.adsIntersConfig[position] = StrictGet<int>(interval);
  }
  ReadMember(json, "firstDelay", config.firstDelay);
  ReadMember(json, "rewardDelay", config.rewardDelay);
  ReadMember(json, "rewardInterDelay", config.rewardInterDelay);
  ReadMember(json, "firstDelayType", config.firstDelayType);
  // Checked after the read, so a value kept from the struct's default has to be a defined
  // FirstDelayType as well.
  if (!IsDefined(static_cast<FirstDelayType>(config.firstDelayType)))
    throw Json::type_error::create(
        302, "firstDelayType " + std::to_string(config.firstDelayType) + " is not a FirstDelayType", nullptr);
  return config;
}

Json AdsPositionConfig::ToJson() const {
  Json json;
  // Created before the loop so that an empty map is still written as {} rather than left out.
  json["adsIntersConfig"] = Json::object();
  for (const auto& [position, interval] : adsIntersConfig) json["adsIntersConfig"][position] = interval;
  json["firstDelay"] = firstDelay;
  json["rewardDelay"] = rewardDelay;
  json["rewardInterDelay"] = rewardInterDelay;
  json["firstDelayType"] = firstDelayType;
  return json;
}

AdsConfigInfo AdsConfigInfo::FromJson(const Json& json) {
  RequireObject(json, "data");
  AdsConfigInfo info;
  if (auto it = json.find("AdsSet"); it != json.end() && !it->is_null()) {
    RequireObject(*it, "AdsSet");
    std::map<int, AdsPositionConfig> set;
    // Keys that parse to the same number share one slot and the later entry wins: "7" followed by
    // "07" leaves only the second.
    for (const auto& [key, entry] : it->items()) set[ThresholdKey(key)] = AdsPositionConfig::FromJson(entry);
    info.AdsSet = std::move(set);
  }
  ReadMember(json, "AdsFrom", info.AdsFrom);
  return info;
}

// A missing AdsSet is written as null and an empty one as {}, and FromJson keeps the two apart
// when reading back. Keys come out in numeric order, 2 before 10.
Json AdsConfigInfo::ToJson() const {
  Json json;
  if (AdsSet) {
    json["AdsSet"] = Json::object();
    for (const auto& [key, config] : *AdsSet) json["AdsSet"][std::to_string(key)] = config.ToJson();
  } else {
    json["AdsSet"] = nullptr;
  }
  json["AdsFrom"] = AdsFrom;
  return json;
}

AdsConfigData AdsConfigData::Parse(const std::string& text) {
  Json json = ParseOrdered(text);
  RequireObject(json, "the ads configuration");
  AdsConfigData config;
  // A missing or null "data" leaves the member at its default instead of failing.
  if (auto it = json.find("data"); it != json.end() && !it->is_null()) config.data = AdsConfigInfo::FromJson(*it);
  ReadMember(json, "type", config.type);
  return config;
}

}  // namespace sdk
