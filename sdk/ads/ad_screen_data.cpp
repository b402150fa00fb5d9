/*
 * Converts the per-screen ad assignment between JSON text and nested ordered maps. Parse checks
 * each object's shape on the way down and turns text keys into screen types and thresholds through
 * the two helpers. It fills a local value and returns it at the end, so a throw part way hands
 * nothing to the caller. ToJson writes the same layout back.
 */
#include "sdk/ads/ad_screen_data.h"

#include <charconv>

#include "sdk/ads/ads_json.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// The key has to be used up entirely: "10" gives 10, while "10a", "" and a number too large for
// int throw.
int ThresholdKey(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw Json::type_error::create(302, "screenInfos key is not a whole number: \"" + text + "\"", nullptr);
  return value;
}

// Member names are tried before numbers, so "Main" and "1" both give Main; "9" is no member and
// throws.
AdScreenType ScreenKey(const std::string& text) {
  if (auto type = ParseEnum<AdScreenType>(text)) return *type;
  int number = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (!text.empty() && error == std::errc() && end == text.data() + text.size() &&
      IsDefined(static_cast<AdScreenType>(number)))
    return static_cast<AdScreenType>(number);
  throw Json::type_error::create(302, "not an AdScreenType: \"" + text + "\"", nullptr);
}

}  // namespace

AdScreenData AdScreenData::Parse(const std::string& text) {
  Json json = ParseOrdered(text);
  RequireObject(json, "the ad screen assignment");
  AdScreenData screens;
  auto data = json.find("data");
  // A missing or null "data" is accepted and gives an assignment without screens.
  if (data == json.end() || data->is_null()) return screens;
  RequireObject(*data, "data");
  for (const auto& [screenName, screen] : data->items()) {
    RequireObject(screen, "screen " + screenName);
    AdScreenInfo info;
    if (auto infos = screen.find("screenInfos"); infos != screen.end() && !infos->is_null()) {
      RequireObject(*infos, "screenInfos");
      for (const auto& [key, entry] : infos->items()) {
        RequireObject(entry, "a screen assignment");
        QuorbelScreenInfo assignment;
        // A fresh QuorbelScreenInfo holds six and three zeros; clearing them leaves only what the
        // text supplies.
        assignment.banners.clear();
        assignment.mrecs.clear();
        ReadMember(entry, "banners", assignment.banners);
        ReadMember(entry, "mrecs", assignment.mrecs);
        info.screenInfos[ThresholdKey(key)] = std::move(assignment);
      }
    }
    // Keys that convert to the same screen, such as "Main" and "1", do not merge: the later one
    // replaces the earlier one whole.
    screens.data[ScreenKey(screenName)] = std::move(info);
  }
  return screens;
}

Json AdScreenData::ToJson() const {
  Json screens = Json::object();
  for (const auto& [type, info] : data) {
    Json infos = Json::object();
    for (const auto& [key, assignment] : info.screenInfos)
      infos[std::to_string(key)] = Json{{"banners", assignment.banners}, {"mrecs", assignment.mrecs}};
    screens[ToString(type)] = Json{{"screenInfos", infos}};
  }
  return Json{{"data", screens}};
}

AdScreenData AdScreenData::BuiltInDefault() {
  AdScreenData screens;
  screens.data[AdScreenType::Default].screenInfos[0] = QuorbelScreenInfo{};
  return screens;
}

}  // namespace sdk
