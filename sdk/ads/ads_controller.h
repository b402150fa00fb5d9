#pragma once
// The one entry through which the game asks for ads. It owns the network
// adapters, decides whether an interstitial or a rewarded video may show now
// (the capping gate), picks the network by weighted random choice with
// fallback, runs the remote replace flows and ad sequences, forwards
// app-open requests and places banners and MRECs per screen. It is the
// adapters' listener: every network event comes back here and becomes the
// caller's callback (50 ms after the ad closed), a global event and an
// analytics record. Main thread only.
//
//   AdsController::Instance().InitAllAdsNetwork();                       // start-up
//   AdsController::Instance().ShowInters2(nullptr, "Next");
//   AdsController::Instance().ShowReward2(onFail, onSuccess, "UpgrapeSize");
//   AdsController::Instance().ShowAdScreen(AdScreenType::Main);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "sdk/ads/ad_show_data.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_listener.h"
#include "sdk/ads/ads_networks_config.h"
#include "sdk/ads/base_ads.h"
#include "sdk/services/shared/action_event.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AdsSetting;
class QuorbelAdCover;

class AdsController : public SingletonScriptableObject<AdsController>, public IAdsListener {
 public:
  using BoolAction = std::function<void(bool)>;
  // Makes the adapter of a network (tests put stand-ins in).
  using AdapterFactory = std::function<std::unique_ptr<BaseAds>(MediationType)>;

  static const char* FileName() { return "AdsController"; }
  // Editor-set values: networkConfig, requireConsent, replaceConfig, adScreenConfig.
  void FromJson(const nlohmann::json& json);
  ~AdsController() override;

  // ---- state --------------------------------------------------------------------------------------------------
  AdsSetting* adsSetting = nullptr;
  BoolAction onInterstitialClosed;
  BoolAction onInterstitialShowFailed;
  BoolAction onRewardedClosed;
  BoolAction onRewaredShowFailed;
  std::function<void()> onOpenAdsClosed;  // nothing assigns it
  BannerShowMode bannerCurrentMode = BannerShowMode::NONE;
  // A GettingConfigMethod; values outside 0..2 select the fallback gate.
  GettingConfigMethod loadConfigMode = GettingConfigMethod::SERVER_QUORBEL;
  QuorbelAdCover* _adCover = nullptr;  // looked up in the loaded scenes whenever it is needed
  AdsNetworksConfig networkConfig;
  std::vector<std::unique_ptr<BaseAds>> adsNetworksList;  // index = network index
  std::map<MediationType, BaseAds*> mediationList;        // the started adapters
  std::map<AdType, std::vector<MediationType>> mediationFormats;
  std::vector<int> currentBannerSingle = std::vector<int>(6, 0);
  std::vector<int> currentMrecSingle = std::vector<int>(3, 0);
  bool requireConsent = true;
  bool replaceConfig = true;
  bool adScreenConfig = true;
  bool justShowAReward = false;
  bool returnFromPauseGame = false;
  bool hasCallsdkInitialized = false;
  bool lastAdsShowingWasRewarded = false;
  bool isLastMrecShowing = false;
  bool recallBanner = false;
  int _adsNetIndex = 0;
  std::map<QuorbelMRECPosition, MediationType> currentMrecs;
  engine::RoutineHandle adStopCo;
  std::vector<float> mediationWeights;
  int lastMediation = 0;
  bool isMrecExtraShowing = false;
  AdScreenType currentAdScreenType = AdScreenType::Default;

  // Positions of the latest requests (the adapters read them for analytics).
  static inline InterstitialPositionType currentInterPosition = InterstitialPositionType::None;
  static inline RewardedPositionType currentRewardPosition = RewardedPositionType::None;
  static inline BannerPositionType currentBannerPositionType = BannerPositionType::Default;
  static inline ActionEvent<bool> OnRewardAdsClose;  // got rewarded
  static inline ActionEvent<> OnIntersAdsClose;
  static inline ActionEvent<> OnAppOpenAdsClose;
  static inline ActionEvent<> OnAdShowStart;
  static inline ActionEvent<> OnAdShowEnd;
  // A full-screen ad is on screen or being opened, or a template ad's extra MRECs show.
  static inline bool isShowing = false;
  static inline bool isInterShowing = false;  // only ever cleared
  static inline bool isMrecShowing = false;
  static inline bool hasShowOpenAds = false;  // the app-open ad at start was attempted
  static inline bool hasSequenceAd = false;   // a sequenced second ad is running
  static inline float timeStartInterSeq = 0;  // seconds since start-up at which the sequence began
  static inline bool isAdTemplateShowing = false;

  AdsController();

  // ---- what the game calls --------------------------------------------------------------------------------------
  // An interstitial at `position` (an InterstitialPositionType name); onAdClose may be empty.
  void ShowInters2(BoolAction onAdClose, const std::string& position);
  // A rewarded video at `position` (a RewardedPositionType name).
  void ShowReward2(BoolAction onAdFail, BoolAction onAdSuccess, const std::string& position);
  // The screen now in front: banners and MRECs follow it.
  void ShowAdScreen(AdScreenType type);
  // Whether the configured app-open network has an app-open ad loaded.
  bool IsOpenAdHasLoaded();
  // The bands along the screen's top and bottom edges that the banners and
  // MRECs of the screen in front take, in pixels, whether or not a creative
  // has loaded yet: the screen keeps its controls out of them.
  struct AdInsets {
    float topPixels = 0;
    float bottomPixels = 0;
  };
  AdInsets ScreenAdInsets() const;

  // ---- start-up -------------------------------------------------------------------------------------------------
  // Builds and starts the adapters in the order of the mediation settings.
  void InitAllAdsNetwork();
  // Every adapter reported itself initialised (true for none).
  bool CheckAllSdkInitialized() const;
  bool IsInitialized() const { return CheckAllSdkInitialized(); }

  // ---- plain show operations ------------------------------------------------------------------------------------
  void ShowInterstitial(BoolAction interstitialClosedAction, InterstitialPositionType positionType, bool isSequence,
                        bool haveSequence);
  void ShowInterstitial(BoolAction interstitialShowFailedAction, BoolAction interstitialClosedAction,
                        InterstitialPositionType interspositionType, bool isSecond, bool haveSequence);
  void ShowRewardedVideo(BoolAction rewardedShowFailedAction, BoolAction rewardedClosedAction,
                         RewardedPositionType rewardedPositionType, bool isSecond, bool haveSequence);
  // An app-open ad from the configured network ("rc_aoa_mediation" - 1);
  // with isBlock nothing shows while another full-screen ad does.
  void ShowAppOpenAd(bool isBlock);
  bool IsRewardedVideoAvailable();
  bool IsIntersAvailable();

  // ---- capping gate and network choice --------------------------------------------------------------------------
  bool CanShowInterstitial();
  bool CanShowReward();
  // Weighted random pick, falling back to the lowest ready index.
  int FirstMediationIndex(AdType format);
  // The first ready network other than the last one with a weight above 0.
  int NextMediationIndex(AdType format);

  // ---- banners, MRECs and the template ad -----------------------------------------------------------------------
  void ShowBanner(bool visible, BannerShowMode mode);
  void ShowBannerBot(bool visible);
  void ShowBannerTop(bool visible);
  void DestroyBanner();
  void TurnOffBanner();
  void CallBanner(const std::string& source);
  // Some adapter has a banner loaded.
  bool IsShowBanner() const;
  void ShowMrec(bool show);
  void ShowExtraMrec(bool show);
  // The extra MRECs under the ad cover; with autoOff they end after "quorbel_template_time" s.
  void ShowAdsTemplate(bool autoOff);
  void ShowAdCover(bool autoOff);

  // ---- lookups and diagnostics ----------------------------------------------------------------------------------
  // The networks serving `type`; empty (with an error line) when none is set up.
  std::vector<MediationType> GetMediationsByFormat(AdType type);
  // The first adapter that answers to `source`, or null.
  BaseAds* GetBaseAdsInstance(const std::string& source);
  int adsNetworkIndex() const { return _adsNetIndex; }
  // The current value moves on by one; a value outside the adapters becomes 0.
  void SetAdsNetworkIndex(int value);
  // Opens the system's Wi-Fi settings.
  void ShowWifiSetting();
  // Draws 100 first and next interstitial networks with weights {70, 30} and logs the counts.
  void TestRandomMediation();

  // The replace flow for a drawn first result of 1 or 2 (an asynchronous task).
  void ShowAdsReplace(bool showSequence, AdShowResult result, BoolAction onAdFail, BoolAction onAdSuccess,
                      const std::string& position);

  // ---- IAdsListener ---------------------------------------------------------------------------------------------
  void OnInterstitialLoadFail(const std::string& source) override;
  void OnInterstitialSuccess(const std::string& source) override;
  void OnInterstitialFail(const std::string& error, bool moveNext) override;
  void OnRewardedAdsLoadFail(const std::string& source) override;
  void OnRewardedAdsClose(const std::string& source, bool gotRewarded) override;
  void OnRewardedAdsFail(const std::string& error, bool moveNext) override;
  void OnBannerLoadFail(const std::string& source) override;
  void OnOpenAdsClose() override;
  void OnAdsClose() override;
  void OnAdsOpen() override;
  void OnAllSdkInitialized(const std::string& source) override {}
  BannerShowMode GetBannerShowMode() override { return bannerCurrentMode; }
  void ReShowBannerCurrent() override;
  void ReShowMrecCurrent() override {}
  std::string GetAdsPosition(AdType type) override;
  std::string GetAdReplacePhase() override { return hasSequenceAd ? "L2" : "L1"; }
  void SetCurrentMrec(QuorbelMRECPosition pos, MediationType type) override { currentMrecs[pos] = type; }
  AdScreenType GetCurrentAdScreen() override { return currentAdScreenType; }

  // The current position's name for interstitial and rewarded_video, "others" otherwise.
  static std::string getLogPositon(AdType adType);
  // Runs `action` (when set) after 50 ms of real time.
  static void InvokeEventLater(std::function<void()> action);

  // Replaces how adapters are made (tests); empty restores the real adapters.
  static void SetAdapterFactory(AdapterFactory factory);
  // Forgets the class-wide state and the events' handlers (tests).
  static void ResetForTests();

 private:
  static std::unique_ptr<BaseAds> MakeAdapter(MediationType type);
  BaseAds* AdapterAt(int index) const;
  BaseAds* StartedAdapter(MediationType type) const;
  // The networks serving `type` (empty when none), without logging.
  const std::vector<MediationType>& NetworksOf(AdType type) const;
  bool IsReady(int index, AdType format) const;
  QuorbelAdCover* AdCover();
  // Starts `task` owned by this controller.
  void Run(engine::Task<> task);

  // Starts the adapters one after another, each once the previous one is up (and 1 s more).
  engine::Task<> StartAdapters();
  // Starts one adapter with its formats; false when it has none set up.
  bool StartAdapter(size_t index);
  // With record false it only answers: no stored first-open flag, no consumed after-video interval.
  bool FallbackInterstitialGate(bool record = true);
  // Whether a first (not sequenced) ad of the format at the position would pass the capping gate now,
  // asked without recording or logging anything.
  bool GateWouldAllow(bool interstitial, InterstitialPositionType position);
  void RecordWatchTime(AdType type);
  // The close handling: 0.5 s later SetupAfterAds.
  void CloseHandling();
  engine::Task<> SetupAfterAdsLater();
  void SetupAfterAds();
  void TriggerSequenceAdStopEvent();
  engine::Task<> TurnCoverOffLater();
  engine::Task<> TestRandomMediationRun();

  void PlaceBanner(int slot, int value);
  void PlaceMrec(int slot, int value);
  engine::Task<> EndTemplateLater(double seconds, AdScreenType lastScreen);

  engine::Task<> ShowAdsReplaceTask(bool showSequence, AdShowResult result, BoolAction onAdFail, BoolAction onAdSuccess,
                                    std::string position);
  engine::Task<> AdBreak(bool interstitial, InterstitialPositionType posI, RewardedPositionType posR);
  BoolAction SequenceHandler(char handler, BoolAction onAdFail, BoolAction onAdSuccess, InterstitialPositionType posI,
                             RewardedPositionType posR);
  engine::Task<> RunSequenceHandler(char handler, BoolAction onAdFail, BoolAction onAdSuccess,
                                    InterstitialPositionType posI, RewardedPositionType posR);
  // Shows the app-open ad of "rc_aoa_mediation" when one is ready.
  bool ShowOpenAdOfConfiguredNetwork();
  int AppOpenNetworkKey() const;

  engine::RoutineHandle startRoutine_;
};

}  // namespace sdk
