#pragma once
// Settings the services read at run time. SDKDataAssets::ParseData fills the
// pages, the AppsFlyer key and the app id at start-up; the rest stay empty.

#include <string>
#include <vector>

#include "sdk/services/startup/quorbel_positions.h"

namespace sdk {

struct GameSDKSettings {
  static inline std::string policyUrl;
  static inline std::string termOfUseUrl;
  static inline std::string appsflyerKey;
  static inline std::string appleAppId;
  static inline std::string admobAppId;
  static inline std::string AdmobBannerId;
  static inline std::string AdmobRewardId;
  static inline std::string AdmobIntersId;
  static inline std::string AdmobNativeId;
  static inline std::string MaxSdkKey;
  static inline std::string MAXRewardedAdUnitId;
  static inline std::string MAXInterstitialAdUnitId;
  static inline std::vector<QuorbelBannerPosition> bannerList;
  static inline std::vector<std::string> bannerIDList;
  static inline std::string MAXRewardSecondUnitId;
  static inline std::string MAXIntersSecondUnitId;
};

}  // namespace sdk
