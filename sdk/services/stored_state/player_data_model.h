#pragma once
// The player's value to the business: lifetime ad impressions by format, ad
// revenue totals and stage progress (static properties over the settings
// store), the once-per-start retention update, and a snapshot of the
// player's profile taken once per process.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_type.h"

namespace sdk {

class PlayerDataModel {
 public:
  // The profile snapshot, in declaration order.
  std::string userId;
  std::string userLocalId;
  std::string deviceId;
  int dataVersion = 0;
  std::string appVersion;
  int bannerAdCount = 0;
  int interstitialAdCount = 0;
  int rewardedAdCount = 0;
  int nativeAdCount = 0;
  int mrecAdCount = 0;
  int openAdCount = 0;
  double userValue = 0;
  double userAdValue = 0;
  int dayFromInstall = 0;
  int dayEngagement = 0;
  int sessionNumber = 0;
  std::string firstOpenDate;
  std::string installDate;
  int maxStage = 0;
  std::string location;
  std::vector<std::string> audienceList;
  std::map<std::string, nlohmann::json> conversionData;
  std::map<std::string, std::string> attributionData;

  // The snapshot, copied from the store on the first call; the same object
  // for the rest of the process.
  static PlayerDataModel& GetPlayerData();
  // The snapshot as a JSON object with the field names above.
  nlohmann::ordered_json ToJson() const;

  static int BannerImpressionCount();
  static void SetBannerImpressionCount(int value);
  static int IntersImpressionCount();
  static void SetIntersImpressionCount(int value);
  static int RewardImpressionCount();
  static void SetRewardImpressionCount(int value);
  static int NativeImpressionCount();
  static void SetNativeImpressionCount(int value);
  static int AppOpenImpressionCount();
  static void SetAppOpenImpressionCount(int value);
  static int MrecImpressionCount();
  static void SetMrecImpressionCount(int value);
  // Total revenue of the player, stored as invariant decimal text.
  static double LTV();
  static void SetLTV(double value);
  // Total advertising revenue.
  static double LTV_AD();
  static void SetLTV_AD(double value);
  static int StageMax();
  static void SetStageMax(int value);
  static int StageCurrent();
  static void SetStageCurrent(int value);
  static int PlayCountCurrent();
  static void SetPlayCountCurrent(int value);
  static int AdScreenSequence();
  static void SetAdScreenSequence(int value);
  static std::string ModeCurrent();
  static void SetModeCurrent(std::string_view value);

  // Counts one impression of `type` and reports the new count as the user
  // property named like its key. A type outside AdType throws
  // std::out_of_range("type") and changes nothing.
  static void SetAdsCount(AdType type);
  // Adds the revenue of one impression to LTV_AD and LTV and reports both
  // totals. A revenue that is not a finite number is ignored with a warning.
  static void SetLTVRevenue(double value);
  // Once per app start: session number, first-start records, install days
  // and engagement, reported as user properties.
  static void CheckRetention();

  // A double as the invariant culture writes it: at most 15 significant
  // digits, exponent form below 1E-04 and from 1E+15 ("1.5E-05").
  static std::string FormatInvariantDouble(double value);
};

}  // namespace sdk
