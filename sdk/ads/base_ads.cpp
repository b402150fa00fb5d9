#include "sdk/ads/base_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/text_format.h"
#include "sdk/ads/ads_analytics.h"

namespace sdk {
namespace {

// Answers for an adapter that has not been started yet.
class SilentListener : public IAdsListener {
 public:
  // Events are dropped; the queries further down return fixed neutral values.
  void OnInterstitialLoadFail(const std::string&) override {}
  void OnInterstitialSuccess(const std::string&) override {}
  void OnInterstitialFail(const std::string&, bool) override {}
  void OnRewardedAdsLoadFail(const std::string&) override {}
  void OnRewardedAdsClose(const std::string&, bool) override {}
  void OnRewardedAdsFail(const std::string&, bool) override {}
  void OnBannerLoadFail(const std::string&) override {}
  void OnOpenAdsClose() override {}
  void OnAdsClose() override {}
  void OnAdsOpen() override {}
  void OnAllSdkInitialized(const std::string&) override {}
  BannerShowMode GetBannerShowMode() override { return BannerShowMode::NONE; }
  void ReShowBannerCurrent() override {}
  void ReShowMrecCurrent() override {}
  // Uses the format's own name as the position, so analytics still gets a value before a listener
  // is attached.
  std::string GetAdsPosition(AdType type) override { return ToString(type); }
  std::string GetAdReplacePhase() override { return "L1"; }
  void SetCurrentMrec(QuorbelMRECPosition, MediationType) override {}
  AdScreenType GetCurrentAdScreen() override { return AdScreenType::Default; }
};

// The action is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once CallLater had returned.
engine::Task<> RunAfter(double seconds, bool realtime, std::function<void()> action) {
  co_await engine::Delay(seconds, {}, realtime);
  action();
}

}  // namespace

BaseAds::BaseAds(std::string source, MediationType type) : SOURCE(std::move(source)), type_(type) {}

// Stops pending CallLater actions, which could otherwise run against a destroyed adapter.
BaseAds::~BaseAds() { engine::Routines::StopOwner(this); }

// The unit is ignored: one flag stands for the whole network. An adapter with two units must
// override this for ChooseUnit to tell them apart.
bool BaseAds::IsInterstitialAvailable(const std::string&) { return isInterstitialLoaded; }
bool BaseAds::IsRewardedVideoAvailable(const std::string&) { return isRewardedVideoLoaded; }
bool BaseAds::CanShowIntersAd() { return false; }
bool BaseAds::CanShowRewardsAd() { return false; }
// Unlike the other availability defaults this answers true, although ShowOpenAdIfAvailable below
// shows nothing.
bool BaseAds::IsOpenAdsHasLoaded() { return true; }

// The listener is kept as a plain pointer and not owned, so it must outlive its use here. Calling
// this again starts the adapter over with the new listener and formats.
void BaseAds::InitAdsNetWork(IAdsListener* listener, std::vector<AdType> formats) {
  adsListener = listener;
  adformats = std::move(formats);
  ClearFlags();
  sdkInitialized = false;
  validated = true;
}

// From here on the defaults do nothing, and the show operations return false to say that no ad was
// shown.
void BaseAds::InitBanner(BannerShowMode) {}
void BaseAds::InitInterstitial(const std::string&) {}
void BaseAds::InitRewardedVideo(const std::string&) {}
void BaseAds::LoadRewardedVideo(const std::string&) {}
void BaseAds::LoadInterstitial(const std::string&) {}
bool BaseAds::ShowRewardedVideo() { return false; }
bool BaseAds::ShowInterstitial() { return false; }
void BaseAds::ShowMrec(bool) {}
void BaseAds::ShowExtraMrec(bool) {}
void BaseAds::ShowBannerBot(bool) {}
void BaseAds::ShowBannerTop(bool) {}
void BaseAds::ShowBannerCurrent() {}
void BaseAds::DestroyBanner() {}
bool BaseAds::ShowOpenAdIfAvailable() { return false; }
void BaseAds::OnInterstitialLoaded() {}
void BaseAds::OnInterstitialLoadFail() {}
std::string BaseAds::GetSource() { return "BaseAds"; }
bool BaseAds::ValidateNetwork(const std::string&) { return false; }

void BaseAds::SetUniqueAds(bool unique) { engine::Log::Debug(engine::Format("{0} is unique ads {1}", SOURCE, unique)); }

void BaseAds::ShowFirstOpenAds() {}
void BaseAds::ForceCreateBanner() {}
void BaseAds::ShowBannerSingle(bool, QuorbelBannerPosition) {}
void BaseAds::ShowMrecSingle(bool, QuorbelMRECPosition) {}

// The listener and formats stay in place, so the adapter can still report after a reset.
void BaseAds::ResetParams() {
  ClearFlags();
  sdkInitialized = false;
}

// Leaves `sdkInitialized` to the callers, both of which clear it themselves. The network weight
// and the time of the last interstitial are kept.
void BaseAds::ClearFlags() {
  isShownBanner = isBannerLoaded = loadBannerCalled = false;
  isInterstitialInitialized = isRewardedVideoInitialized = false;
  isInterstitialLoaded = isRewardedVideoLoaded = false;
  isInterstitialLoading = isRewardedvideoLoading = false;
  isShowInterstitial = isShowRewardedVideo = false;
  gotRewarded = false;
}

IAdsListener& BaseAds::Listener() {
  // One stateless instance serves every unstarted adapter and lasts for the whole process, so the
  // returned reference stays valid.
  static SilentListener silent;
  return adsListener ? *adsListener : silent;
}

std::string BaseAds::Position(AdType type) { return Listener().GetAdsPosition(type); }

std::string BaseAds::Phase() { return Listener().GetAdReplacePhase(); }

void BaseAds::CallLater(double seconds, std::function<void()> action) {
  engine::Routines::Start(this, RunAfter(seconds, false, std::move(action)));
}

void BaseAds::CallLaterRealtime(double seconds, std::function<void()> action) {
  engine::Routines::Start(this, RunAfter(seconds, true, std::move(action)));
}

// Alternates between two units. With A shown last, B is tried: if ready it is returned, otherwise
// B starts loading and A is returned without checking whether A is ready. If neither was shown
// yet, the first unit is tried. Any type other than interstitial is handled as rewarded video.
std::string BaseAds::ChooseUnit(AdType type, const std::string& lastShown, const std::string& first,
                                const std::string& second) {
  const bool interstitial = type == AdType::interstitial;
  const bool firstShownLast = lastShown == first;
  const std::string& tried = firstShownLast ? second : first;
  const std::string& other = firstShownLast ? first : second;
  if (interstitial ? IsInterstitialAvailable(tried) : IsRewardedVideoAvailable(tried)) return tried;
  if (interstitial) LoadInterstitial(tried);
  else LoadRewardedVideo(tried);
  return other;
}

// The exponent is capped at 6: three failures give 8 seconds, six give 64, and nine still give 64.
double BaseAds::FullscreenRetryDelay(int attempts) { return std::pow(2.0, std::min(6, attempts)); }

// AnalyticsPosition is virtual, so an adapter can change the position in all these reports by
// overriding it alone.
void BaseAds::LogRequest(AdType type, const std::string& network, const std::string& unit) {
  AdsAnalytics::Current().LogAdsRequest(SOURCE, network, ToString(type), unit, AnalyticsPosition(type));
}

void BaseAds::LogLoaded(AdType type, const std::string& network, const std::string& unit,
                        const std::string& placement) {
  AdsAnalytics::Current().LogAdsLoaded(SOURCE, network, ToString(type), unit, AnalyticsPosition(type), placement);
}

// The position comes before the format here, the reverse of LogRequest. Both are strings, so the
// compiler would not notice a swap.
void BaseAds::LogShowRequest(AdType type) {
  AdsAnalytics::Current().LogAdsShowRequest(SOURCE, AnalyticsPosition(type), ToString(type), Phase());
}

void BaseAds::LogDisplay(AdType type, const std::string& unit) {
  AdsAnalytics::Current().LogAdsDisplay(SOURCE, unit, AnalyticsPosition(type), ToString(type), Phase());
}

// Carries the error code but no unit.
void BaseAds::LogDisplayFail(AdType type, const std::string& code) {
  AdsAnalytics::Current().LogAdsDisplayFail(SOURCE, AnalyticsPosition(type), ToString(type), Phase(), code);
}

void BaseAds::LogClick(AdType type, const std::string& network, const std::string& unit,
                       const std::string& placement) {
  AdsAnalytics::Current().LogAdsClick(SOURCE, network, ToString(type), unit, AnalyticsPosition(type), placement);
}

void BaseAds::LogDismiss(AdType type, const std::string& network, const std::string& unit, float timeShown) {
  AdsAnalytics::Current().LogAdsDismiss(SOURCE, network, ToString(type), unit, AnalyticsPosition(type), timeShown);
}

// Passes the format as the enum value, where the other reports pass its name.
void BaseAds::LogImpression(AdType type, const std::string& network, const std::string& unit,
                            const std::string& placement, double value, const std::string& country,
                            const std::string& currency) {
  AdsAnalytics::Current().LogAdsImpression(SOURCE, network, type, unit, AnalyticsPosition(type), placement, value,
                                           country, currency, Phase());
}

bool BaseAds::SameSource(const std::string& a, const std::string& b) {
  // The four-iterator form also compares lengths, so "max" does not match "maxads" and neither
  // string is read past its end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast is required because tolower is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace sdk
