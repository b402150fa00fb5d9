/*
 * Requests Amazon ads and hands each outcome to the matching MAX ad unit as a local extra
 * parameter, so that MAX can use it in its own load. The Load methods share one path: build a
 * request, store the response or the error under the MAX unit id, then run the callback. The
 * callback runs after a failure too, so a caller can safely start its MAX load from it. InitAmazon
 * has to come before these requests.
 */
#include "sdk/ads/amazon_instance.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "sdk/services/utilities/service_set.h"
#include "sdk/vendors/amazon/aps.h"
#include "sdk/vendors/applovin/max_sdk.h"

namespace sdk {
namespace {

using vendors::ApsAdError;
using vendors::ApsAdRequest;
using vendors::ApsAdResponse;
using vendors::MaxSdk;

// Read from MAX at the time of each call, so the privacy string depends on what MAX reports when
// the request is built.
std::string Country() { return MaxSdk::Get().GetSdkConfiguration().CountryCode; }

void AddPrivacy(ApsAdRequest& request) {
  if (Country() == "US") request.PutCustomTarget("us_privacy", "1YNN");
}

}  // namespace

// The first-load flags live in the service set, so instances under the same set share them.
AmazonInstance::State& AmazonInstance::Current() { return ServiceSet::Current().Get<State>(); }

void AmazonInstance::Start() { InitAmazon(isTest); }

void AmazonInstance::InitAmazon(bool isTest) {
  vendors::Aps::Initialize(amazonAppId);
  if (isTest) {
    vendors::Aps::EnableLogging(true);
    vendors::Aps::EnableTesting(true);
  }
  // Set outside the test branch, because MAX is the mediator in both modes.
  vendors::Aps::SetMediationNetwork(vendors::ApsMediationNetwork::MAX);
  engine::Log::Debug(engine::Format("InitAmazon test {0}", isTest));
  engine::Log::Debug(engine::Format("Init amazon DONE {0}", engine::Time::RealtimeSinceStartup()));
}

void AmazonInstance::LoadBannerAmazon(std::function<void()> callback, const std::string& maxBannerId) {
  bool tablet = MaxSdk::Get().IsTablet();
  // The requested size has to match the banner MAX displays: 728x90 on tablets and 320x50 on
  // phones.
  ApsAdRequest request = ApsAdRequest::Banner(tablet ? 728 : 320, tablet ? 90 : 50, amazonBannerId);
  if (Country() == "US") {
    request.PutCustomTarget("us_privacy", "1YNN");
    engine::Log::Debug("Set privacy string in " + Country() + ", 1YNN");
  }
  // The callback and unit id are captured by value because the reply can arrive after this method
  // has returned. The instance itself is not captured.
  request.LoadAd(
      [callback, maxBannerId](const ApsAdResponse& response) {
        engine::Log::Debug("LoadBannerAmazon responsed, in " + Country());
        MaxSdk::Get().SetBannerLocalExtraParameter(maxBannerId, "amazon_ad_response", response.ToString());
        if (callback) callback();
      },
      [callback, maxBannerId](const ApsAdError& error) {
        engine::Log::Debug("LoadBannerAmazon response fail " + error.Message + ", in " + Country());
        MaxSdk::Get().SetBannerLocalExtraParameter(maxBannerId, "amazon_ad_error", error.ToString());
        if (callback) callback();
      });
}

void AmazonInstance::LoadMrecAmazon(std::function<void()> callback, const std::string& maxMrecId) {
  ApsAdRequest request = ApsAdRequest::Banner(300, 250, amazonMrecId);
  AddPrivacy(request);
  request.LoadAd(
      [callback, maxMrecId](const ApsAdResponse& response) {
        engine::Log::Debug("LoadMrecAmazon responsed");
        MaxSdk::Get().SetMRecLocalExtraParameter(maxMrecId, "amazon_ad_response", response.ToString());
        if (callback) callback();
      },
      [callback, maxMrecId](const ApsAdError& error) {
        engine::Log::Debug("LoadMrecAmazon response fail " + error.Message);
        MaxSdk::Get().SetMRecLocalExtraParameter(maxMrecId, "amazon_ad_error", error.ToString());
        if (callback) callback();
      });
}

void AmazonInstance::LoadIntersAmazon(std::function<void()> callback, const std::string& maxIntersId) {
  // Amazon is asked for the first interstitial load; later calls go straight to the callback.
  if (!Current().IsFirstLoadInters) {
    if (callback) callback();
    return;
  }
  // Cleared before the request is sent, so a call made while the reply is pending does not send a
  // second one. A failed request does not set it back.
  Current().IsFirstLoadInters = false;
  ApsAdRequest request = ApsAdRequest::Interstitial(amazonIntersId);
  AddPrivacy(request);
  request.LoadAd(
      [callback, maxIntersId](const ApsAdResponse& response) {
        engine::Log::Debug("LoadIntersAmazon responsed");
        MaxSdk::Get().SetInterstitialLocalExtraParameter(maxIntersId, "amazon_ad_response", response.ToString());
        if (callback) callback();
      },
      [callback, maxIntersId](const ApsAdError& error) {
        engine::Log::Debug("LoadIntersAmazon response fail " + error.Message);
        MaxSdk::Get().SetInterstitialLocalExtraParameter(maxIntersId, "amazon_ad_error", error.ToString());
        if (callback) callback();
      });
}

void AmazonInstance::LoadRewardAmazon(std::function<void()> callback, const std::string& maxRewardId) {
  // Rewarded videos have their own flag, so an earlier interstitial load does not use up their one
  // request.
  if (!Current().IsFirstLoadReward) {
    if (callback) callback();
    return;
  }
  Current().IsFirstLoadReward = false;
  ApsAdRequest request = ApsAdRequest::Video(320, 480, amazonRewardId);
  AddPrivacy(request);
  request.LoadAd(
      [callback, maxRewardId](const ApsAdResponse& response) {
        engine::Log::Debug("LoadRewardAmazon responsed");
        MaxSdk::Get().SetRewardedAdLocalExtraParameter(maxRewardId, "amazon_ad_response", response.ToString());
        if (callback) callback();
      },
      [callback, maxRewardId](const ApsAdError& error) {
        engine::Log::Debug("LoadRewardAmazon response fail " + error.Message);
        MaxSdk::Get().SetRewardedAdLocalExtraParameter(maxRewardId, "amazon_ad_error", error.ToString());
        if (callback) callback();
      });
}

}  // namespace sdk
