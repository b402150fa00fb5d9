#pragma once
// The build's keys, ad unit ids and pages: the data asset
// assets/data/SDKDataAssets.json. Every key of the build lives there and only
// there; none of these values is ever written to the log.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/services/startup/quorbel_positions.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class SDKDataAssets : public SingletonScriptableObject<SDKDataAssets> {
 public:
  static const char* FileName() { return "SDKDataAssets"; }
  // Reads the fields present in `json` (member names are the field names);
  // a member of the wrong type throws, which the asset loader reports.
  void FromJson(const nlohmann::json& json);
  // Copies the pages, the AppsFlyer key and the app id into GameSDKSettings.
  void ParseData() const;

  std::string policyUrl;
  std::string termOfUseUrl;
  std::string storeID;
  std::string appsflyerKey;
  std::string maxAdReviewKey;
  std::string admobAppId;
  std::string MaxSdkKey;
  std::string MAXRewardedAdUnitId;
  std::string MAXInterstitialAdUnitId;
  std::string MAXAppOpenAdUnitId;
  std::vector<QuorbelBannerPosition> MAXBannerPositionList;
  std::vector<std::string> MAXBannerIDList;
  std::string MaxMrecID;
  QuorbelMRECPosition MAXMrecDefaultPos = QuorbelMRECPosition::Bot;
  std::string MAXRewardSecondUnitId;
  std::string MAXIntersSecondUnitId;
  std::vector<std::string> MAXMrecExtraIDs;
  std::vector<QuorbelBannerPosition> AdmobBannerPosition = {QuorbelBannerPosition::Bot, QuorbelBannerPosition::Top};
  std::string AdmobBannerId;
  std::string AdmobRewardId;
  std::string AdmobIntersId;
  std::string AdmobNativeId;
  std::string AdmobOpenAppId;
  std::string AdmobRewardSecondId;
  std::string AdmobIntersSecondId;

  std::string appleAppId;
  std::string admobAppiOSId;
  std::string MaxSdkKeyiOS;
  std::string MAXRewardedAdUnitIdiOS;
  std::string MAXInterstitialAdUnitIdiOS;
  std::string MAXAppOpenAdUnitIdiOS;
  std::vector<QuorbelBannerPosition> MAXBanneriOSPositionList;
  std::vector<std::string> MAXBanneriOSIDList;
  std::string MAXMrecAdUnitIdiOS;
  QuorbelMRECPosition MAXMreciOSDefaultPos = QuorbelMRECPosition::Bot;
  std::vector<QuorbelBannerPosition> AdmobBanneriOSPosition = {QuorbelBannerPosition::Bot, QuorbelBannerPosition::Top};
  std::string AdmobBannerIdiOS;
  std::string AdmobRewardIdiOS;
  std::string AdmobIntersIdiOS;
  std::string AdmobNativeIdiOS;
  std::string AdmobOpenAppIdiOS;

  // The backend's base URL (scheme and host, no trailing slash); empty: none,
  // the game plays offline. --backend-url replaces it.
  std::string backendUrl;
};

}  // namespace sdk
