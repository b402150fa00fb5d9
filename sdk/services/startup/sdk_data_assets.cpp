/*
 * Fills the build's settings from a JSON object and passes a few of them on to GameSDKSettings.
 * FromJson sends each field to the Read overload for its type; positions also go through
 * PositionOf, which accepts names or numbers and throws on anything else. ParseData copies what
 * the fields hold at that moment, so it belongs after FromJson.
 */
#include "sdk/services/startup/sdk_data_assets.h"

#include <stdexcept>

#include "engine/core/json_numbers.h"
#include "sdk/services/startup/game_sdk_settings.h"

namespace sdk {
namespace {

// An absent key leaves the field as it was, so initial values survive. A key that is present but
// null is not absent: the conversion throws.
void Read(const nlohmann::json& json, const char* name, std::string& field) {
  if (json.contains(name)) field = json.at(name).get<std::string>();
}

void Read(const nlohmann::json& json, const char* name, std::vector<std::string>& field) {
  if (json.contains(name)) field = json.at(name).get<std::vector<std::string>>();
}

// Positions are written as member names ("Bot") or as their numbers.
template <class Position, class Parse>
Position PositionOf(const nlohmann::json& value, Parse parse, int count, const char* name) {
  // With a count of 6, number 5 becomes BotRight and 6 is refused. The range test comes first
  // because the cast itself would accept any number.
  if (value.is_number_integer()) {
    int number = engine::JsonNumber<int>(value);
    if (number >= 0 && number < count) return static_cast<Position>(number);
  } else if (value.is_string()) {
    if (auto parsed = parse(value.get<std::string>())) return *parsed;
  }
  // Reached by out-of-range numbers, unknown names and other types, including fractions such as
  // 1.0. The message carries the key and the offending value.
  throw std::invalid_argument(std::string(name) + " holds an unknown position " + value.dump());
}

void Read(const nlohmann::json& json, const char* name, std::vector<QuorbelBannerPosition>& field) {
  if (!json.contains(name)) return;
  // The list from the JSON replaces the initial one, such as Bot and Top, instead of extending it.
  // An empty array therefore leaves no positions.
  field.clear();
  for (const auto& value : json.at(name))
    field.push_back(PositionOf<QuorbelBannerPosition>(value, ParseQuorbelBannerPosition, 6, name));
}

// The count is 5 here because this enum has one member fewer than the banner one. It must grow
// with the enum, or a new member's number would be refused.
void Read(const nlohmann::json& json, const char* name, QuorbelMRECPosition& field) {
  if (json.contains(name)) field = PositionOf<QuorbelMRECPosition>(json.at(name), ParseQuorbelMRECPosition, 5, name);
}

}  // namespace

void SDKDataAssets::FromJson(const nlohmann::json& json) {
// The member's name doubles as its JSON key, so renaming a member also changes the key it is read
// from. A throw skips the remaining reads, while fields already read keep their new values.
#define BRICKMILL_READ(field) Read(json, #field, field)
  BRICKMILL_READ(policyUrl);
  BRICKMILL_READ(termOfUseUrl);
  BRICKMILL_READ(storeID);
  BRICKMILL_READ(appsflyerKey);
  BRICKMILL_READ(maxAdReviewKey);
  BRICKMILL_READ(admobAppId);
  BRICKMILL_READ(MaxSdkKey);
  BRICKMILL_READ(MAXRewardedAdUnitId);
  BRICKMILL_READ(MAXInterstitialAdUnitId);
  BRICKMILL_READ(MAXAppOpenAdUnitId);
  BRICKMILL_READ(MAXBannerPositionList);
  BRICKMILL_READ(MAXBannerIDList);
  BRICKMILL_READ(MaxMrecID);
  BRICKMILL_READ(MAXMrecDefaultPos);
  BRICKMILL_READ(MAXRewardSecondUnitId);
  BRICKMILL_READ(MAXIntersSecondUnitId);
  BRICKMILL_READ(MAXMrecExtraIDs);
  BRICKMILL_READ(AdmobBannerPosition);
  BRICKMILL_READ(AdmobBannerId);
  BRICKMILL_READ(AdmobRewardId);
  BRICKMILL_READ(AdmobIntersId);
  BRICKMILL_READ(AdmobNativeId);
  BRICKMILL_READ(AdmobOpenAppId);
  BRICKMILL_READ(AdmobRewardSecondId);
  BRICKMILL_READ(AdmobIntersSecondId);
  BRICKMILL_READ(appleAppId);
  BRICKMILL_READ(admobAppiOSId);
  BRICKMILL_READ(MaxSdkKeyiOS);
  BRICKMILL_READ(MAXRewardedAdUnitIdiOS);
  BRICKMILL_READ(MAXInterstitialAdUnitIdiOS);
  BRICKMILL_READ(MAXAppOpenAdUnitIdiOS);
  BRICKMILL_READ(MAXBanneriOSPositionList);
  BRICKMILL_READ(MAXBanneriOSIDList);
  BRICKMILL_READ(MAXMrecAdUnitIdiOS);
  BRICKMILL_READ(MAXMreciOSDefaultPos);
  BRICKMILL_READ(AdmobBanneriOSPosition);
  BRICKMILL_READ(AdmobBannerIdiOS);
  BRICKMILL_READ(AdmobRewardIdiOS);
  BRICKMILL_READ(AdmobIntersIdiOS);
  BRICKMILL_READ(AdmobNativeIdiOS);
  BRICKMILL_READ(AdmobOpenAppIdiOS);
  BRICKMILL_READ(backendUrl);
#undef BRICKMILL_READ
}

// These are copies: a later change to this object reaches GameSDKSettings only through another
// call.
void SDKDataAssets::ParseData() const {
  GameSDKSettings::termOfUseUrl = termOfUseUrl;
  GameSDKSettings::policyUrl = policyUrl;
  GameSDKSettings::appsflyerKey = appsflyerKey;
  GameSDKSettings::appleAppId = appleAppId;
}

}  // namespace sdk
