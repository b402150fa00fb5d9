#pragma once
// The SDK key and ad unit ids the adapters start with: the advertising part
// of the build's SDK data asset, under the asset's field names. The start-up
// copies them from the asset; the built-in values are ids the simulated
// networks serve, so a build without the asset still shows test ads.

#include <string>
#include <vector>

#include "sdk/ads/quorbel_positions.h"

namespace sdk {

struct AdsSdkData {
  std::string MaxSdkKey = "brickmill-max-sdk-key";
  std::string MAXRewardedAdUnitId = "max-rewarded-1";
  std::string MAXInterstitialAdUnitId = "max-inter-1";
  std::string MAXAppOpenAdUnitId = "max-app-open";
  std::vector<QuorbelBannerPosition> MAXBannerPositionList = {QuorbelBannerPosition::Bot};
  std::vector<std::string> MAXBannerIDList = {"max-banner-bottom"};
  std::string MaxMrecID = "max-mrec";
  QuorbelMRECPosition MAXMrecDefaultPos = QuorbelMRECPosition::Bot;
  std::string MAXRewardSecondUnitId = "max-rewarded-2";
  std::string MAXIntersSecondUnitId = "max-inter-2";
  std::vector<std::string> MAXMrecExtraIDs = {"max-mrec-extra-1", "max-mrec-extra-2"};

  std::string admobAppId = "brickmill-admob-app";
  std::vector<QuorbelBannerPosition> AdmobBannerPosition = {QuorbelBannerPosition::Bot, QuorbelBannerPosition::Top};
  std::string AdmobBannerId = "admob-banner";
  std::string AdmobRewardId = "admob-rewarded-1";
  std::string AdmobIntersId = "admob-inter-1";
  std::string AdmobNativeId = "admob-native";
  std::string AdmobOpenAppId = "admob-app-open";
  std::string AdmobRewardSecondId = "admob-rewarded-2";
  std::string AdmobIntersSecondId = "admob-inter-2";

  static AdsSdkData& Current();
  // Back to the built-in values (tests).
  static void Reset();
};

}  // namespace sdk
