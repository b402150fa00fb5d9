/*
 * Works out which ad networks are in use and what share each gets. The constructor sets the
 * built-in lists, FromJson overrides the members it finds, and Init then settles the network list
 * before it loads the shares, because the fallback gives everything to the first network of that
 * list. SetupMediation goes the other way and adds networks to the list according to the shares,
 * so it belongs after Init.
 */
#include "sdk/ads/ads_setting.h"

#include <algorithm>

#include "engine/core/log.h"
#include "sdk/ads/ads_json.h"
#include "sdk/ads/ads_user_property.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"

namespace sdk {
namespace {

// 100 for `first`, 0 for the others.
MediationPercent AllTo(MediationType first) {
  MediationPercent shares;
  switch (first) {
    case MediationType::MaxApplovin: shares.MaxApplovin = 100; break;
    case MediationType::IronSource: shares.Ironsource = 100; break;
    case MediationType::Admob: shares.Admob = 100; break;
  }
  return shares;
}

}  // namespace

AdsSetting::AdsSetting() {
  using F = AdType;
  mediationList = {MediationType::MaxApplovin, MediationType::Admob};
  mediationFormat2.mediationFormats.Set(MediationType::MaxApplovin,
                                        {F::rewarded_video, F::interstitial, F::banner, F::app_open, F::mrec});
  mediationFormat2.mediationFormats.Set(MediationType::Admob,
                                        {F::rewarded_video, F::interstitial, F::banner, F::app_open, F::native});
  mediationFormat2.mediationFormats.OnBeforeSerialize();
  ingameInterPosList = {InterstitialPositionType::ReachStar};
  ingameRewardPosList = {RewardedPositionType::GetBooster, RewardedPositionType::GetBoosterSpeed,
                         RewardedPositionType::GetBoosterX2, RewardedPositionType::GetBoosterSize,
                         RewardedPositionType::GetBoosterPower};
  ingameAdScreenList = {AdScreenType::Gameplay};
}

// Absent or null members keep the constructor's values. A member of the wrong type throws out of
// this method, and the members read before it stay changed.
void AdsSetting::FromJson(const nlohmann::json& json) {
  ReadMember(json, "useSingleMediation", useSingleMediation);
  ReadMember(json, "ingameInterPosList", ingameInterPosList);
  ReadMember(json, "ingameRewardPosList", ingameRewardPosList);
  ReadMember(json, "ingameAdScreenList", ingameAdScreenList);
  ReadMember(json, "admobTemp", admobTemp);
  ReadMember(json, "checkInterPercent", checkInterPercent);
  ReadMember(json, "mediationList", mediationList);
  // Unlike the members above, a mediationFormat2 that is not an object is passed over without an
  // error.
  if (auto it = json.find("mediationFormat2"); it != json.end() && it->is_object() && it->contains("mediationFormats"))
    mediationFormat2.mediationFormats =
        SerializableDictionary<MediationType, std::vector<AdType>>::FromJson((*it)["mediationFormats"]);
}

AdsSetting& AdsSetting::Init() {
  // With no networks at all, neither the configuration method nor the shares are touched.
  if (mediationList.empty()) return *this;
  engine::Log::Debug("AdsSetting: Initialize");
  configMethod = GettingConfigMethod::SERVER_QUORBEL;
  if (!useSingleMediation) {
    // Replaces the list that FromJson may have read with the keys of the format table. This has to
    // come before the load, whose fallback takes the front of the list.
    mediationList = mediationFormat2.mediationFormats.Keys();
    LoadMediationSettingFromServer();
  } else {
    mediationPercent = AllTo(mediationList.front());
  }
  return *this;
}

void AdsSetting::LoadMediationSettingFromServer() {
  // The flag is set only after a text has parsed, so after a fallback the next call reads the
  // remote value again.
  if (mediationLoaded || useSingleMediation) return;
  engine::Log::Debug("Load Mediation V4");
  std::string text = RemoteConfigManager::GetString(StringConstants::RC_MEDIATION_CONFIG);
  // With checkInterPercent off, even a well-formed remote text is ignored.
  if (text.empty() || !checkInterPercent) {
    LoadMediationDefault();
    return;
  }
  try {
    // If Parse throws, nothing has been assigned yet; the fallback then replaces both the data and
    // the shares.
    mediationData = MediationData::Parse(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ads: the mediation settings do not read (") + e.what() + ")");
    LoadMediationDefault();
    return;
  }
  mediationPercent = mediationData.data;
  mediationLoaded = true;
  // Reached only for shares that came from the remote text; the fallback paths do not set the
  // property.
  AdsUserProperty::LogFirebaseUserProperty(StringConstants::RC_MEDIATION_CONFIG, mediationPercent.ToString());
}

void AdsSetting::LoadMediationDefault() {
  // The list {MaxApplovin, Admob} gives MaxApplovin 100. An empty list has no front to read, so
  // the shares stay default-constructed.
  mediationPercent = mediationList.empty() ? MediationPercent{} : AllTo(mediationList.front());
  mediationData = MediationData{mediationPercent};
  engine::Log::Debug("LoadMediationDefault " + mediationData.ToJson().dump());
}

MediationPercent AdsSetting::GetMediationPercent() {
  // In single mode the stored shares are overwritten on each call, whatever the network list
  // holds.
  if (useSingleMediation) mediationPercent = AllTo(MediationType::MaxApplovin);
  return mediationPercent;
}

// Only adds: a network already listed stays there even when its share is 0.
void AdsSetting::SetupMediation() {
  if (mediationPercent.MaxApplovin > 0) AddMaxApplovin();
  if (mediationPercent.Admob > 0) AddAdmob();
}

void AdsSetting::AddMaxApplovin() { AddNetwork(MediationType::MaxApplovin); }
void AdsSetting::AddIronsource() { AddNetwork(MediationType::IronSource); }
void AdsSetting::AddAdmob() { AddNetwork(MediationType::Admob); }

void AdsSetting::AddNetwork(MediationType type) {
  // Keeps the list free of duplicates. A new network goes to the end, so the front entry, which
  // the fallback favours, changes only if the list was empty.
  if (std::find(mediationList.begin(), mediationList.end(), type) == mediationList.end()) mediationList.push_back(type);
}

}  // namespace sdk
