// Banners and MRECs following the screen in front, the mode-based banner
// operations and the template ad.

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "sdk/ads/ad_screen_config.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/quorbel_ad_cover.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/vendors/adsim/sim_device.h"

namespace sdk {
namespace {

// Slot indexes from the screen lists are cast straight to the position enums, so these two limits
// keep a list that is too long from producing a position that does not exist.
constexpr int kBannerSlots = 6;  // QuorbelBannerPosition
constexpr int kMrecSlots = 5;    // QuorbelMRECPosition

std::string Joined(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

}  // namespace

// Works from the assigned slots and the started adapters, never from what has loaded, so the
// layout does not jump when a creative arrives. It reads the same lists that ShowAdScreen fills,
// so call it after the screen has been applied.
AdsController::AdInsets AdsController::ScreenAdInsets() const {
  AdInsets insets;
  const float density = vendors::SimDevice::ScreenDensity();
  auto take = [&](bool top, float heightDp) {
    float& band = top ? insets.topPixels : insets.bottomPixels;
    // The tallest ad on an edge sets the band; heights are not added up. With a 50 dp banner and a
    // 250 dp MREC at the bottom and a density of 2, the bottom band is 500 pixels, not 600.
    band = std::max(band, heightDp * density);
  };
  // Applies the same two tests as PlaceBanner, serving banners and being started, so no band is
  // kept for a banner that would not be shown.
  auto bannerNetwork = [this](int network) -> const BaseAds* {
    const auto& banners = NetworksOf(AdType::banner);
    auto type = static_cast<MediationType>(network);
    if (std::find(banners.begin(), banners.end(), type) == banners.end()) return nullptr;
    return StartedAdapter(type);
  };
  // While a template ad runs, the cover hides the screen and its MRECs.
  if (isMrecExtraShowing) return insets;
  // Without per-screen placement the banners follow bannerCurrentMode, and ShowBannerBot and
  // ShowBannerTop use the first validated adapter. The height therefore has to come from that same
  // adapter.
  if (!adScreenConfig) {
    const BaseAds* first = nullptr;
    for (const auto& adapter : adsNetworksList)
      if (adapter->validated) {
        first = adapter.get();
        break;
      }
    if (!first) return insets;
    if (bannerCurrentMode == BannerShowMode::BOT_ONLY || bannerCurrentMode == BannerShowMode::DUAL)
      take(false, first->BannerHeightDp());
    if (bannerCurrentMode == BannerShowMode::TOP_ONLY || bannerCurrentMode == BannerShowMode::DUAL)
      take(true, first->BannerHeightDp());
    return insets;
  }
  for (int slot = 0; slot < static_cast<int>(currentBannerSingle.size()) && slot < kBannerSlots; ++slot) {
    int v = currentBannerSingle[slot];
    // A slot value is the network's enum number plus one: 1 means network 0, 3 means network 2,
    // and 0 or less leaves the slot empty.
    const BaseAds* network = v >= 1 ? bannerNetwork(v - 1) : nullptr;
    if (!network) continue;
    auto pos = static_cast<QuorbelBannerPosition>(slot);
    bool top = pos == QuorbelBannerPosition::Top || pos == QuorbelBannerPosition::TopLeft ||
               pos == QuorbelBannerPosition::TopRight;
    take(top, network->BannerHeightDp());
  }
  const auto& mrecNetworks = NetworksOf(AdType::mrec);
  for (int slot = 0; slot < static_cast<int>(currentMrecSingle.size()) && slot < kMrecSlots; ++slot) {
    int v = currentMrecSingle[slot];
    if (v < 1) continue;
    auto type = static_cast<MediationType>(v - 1);
    if (!StartedAdapter(type) ||
        std::find(mrecNetworks.begin(), mrecNetworks.end(), type) == mrecNetworks.end())
      continue;
    auto pos = static_cast<QuorbelMRECPosition>(slot);
    // An MREC in the middle or at a side leaves no edge band; screens are laid out around the edges only.
    if (pos == QuorbelMRECPosition::Top || pos == QuorbelMRECPosition::Bot)
      take(pos == QuorbelMRECPosition::Top, BaseAds::kMrecHeightDp);
  }
  return insets;
}

// Stores the screen and its slot lists before placing anything, because ScreenAdInsets and
// ReShowBannerCurrent read them later. Only slots present in the new lists are visited, so a slot
// must be listed with 0 to be cleared.
void AdsController::ShowAdScreen(AdScreenType type) {
  engine::Log::Debug(engine::Format("Show AdScreen {0}", ToString(type)));
  AdsAnalytics::Current().LogAdsScreen(ToString(type));
  currentAdScreenType = type;
  QuorbelScreenInfo info = AdScreenConfig::Instance().GetCurrentConfig(type);
  currentBannerSingle = info.banners;
  currentMrecSingle = info.mrecs;
  for (size_t slot = 0; slot < currentBannerSingle.size(); ++slot)
    PlaceBanner(static_cast<int>(slot), currentBannerSingle[slot]);
  for (size_t slot = 0; slot < currentMrecSingle.size(); ++slot)
    PlaceMrec(static_cast<int>(slot), currentMrecSingle[slot]);
}

// Gives one slot to one network and hides it on the others. With value 2, network 1 shows its
// banner at the slot and each other started banner network is told to hide there.
void AdsController::PlaceBanner(int slot, int value) {
  if (slot >= kBannerSlots) {
    engine::Log::Warning(engine::Format("ads: banner slot {0} does not exist; skipped", slot));
    return;
  }
  auto position = static_cast<QuorbelBannerPosition>(slot);
  const std::vector<MediationType>& networks = NetworksOf(AdType::banner);
  // Nothing records which network last filled a banner slot, so clearing it means telling each
  // started banner network to hide.
  if (value <= 0) {
    for (MediationType type : networks)
      if (BaseAds* adapter = StartedAdapter(type)) adapter->ShowBannerSingle(false, position);
    return;
  }
  // An owner that is not started or does not serve banners is passed over without an error. The
  // loop below still hides the other networks, so the slot then stays empty.
  auto owner = static_cast<MediationType>(value - 1);
  if (std::find(networks.begin(), networks.end(), owner) != networks.end())
    if (BaseAds* adapter = StartedAdapter(owner)) adapter->ShowBannerSingle(true, position);
  for (MediationType type : networks)
    if (static_cast<int>(type) + 1 != value)
      if (BaseAds* adapter = StartedAdapter(type)) adapter->ShowBannerSingle(false, position);
}

// Unlike banners, an MREC slot remembers its network in currentMrecs. A value of 0 or less is
// therefore sent as a hide to that remembered network alone, while 1 or more selects network value
// - 1 and stores it.
void AdsController::PlaceMrec(int slot, int value) {
  if (slot >= kMrecSlots) {
    engine::Log::Warning(engine::Format("ads: MREC slot {0} does not exist; skipped", slot));
    return;
  }
  auto position = static_cast<QuorbelMRECPosition>(slot);
  // For a position not seen before, operator[] adds an entry holding enum value 0, so a first hide
  // goes to that network.
  MediationType owner = currentMrecs[position];
  // While the template ad's extra MRECs run, a slot request becomes a hide on all started MREC
  // networks and the owner is not updated. EndTemplateLater applies the screen again afterwards,
  // which places the slots properly.
  if (isMrecExtraShowing) {
    ShowMrec(false);
    return;
  }
  bool show = false;
  MediationType network = owner;
  if (value >= 1) {
    network = static_cast<MediationType>(value - 1);
    if (network != owner) currentMrecs[position] = network;
    show = true;
  }
  if (BaseAds* adapter = StartedAdapter(network)) {
    adapter->ShowMrecSingle(show, position);
    if (show && network == MediationType::MaxApplovin) isMrecShowing = true;
  }
}

// Repeats the last banner placement, by mode or by slot list, and leaves MRECs alone. In
// mode-based use a stored mode of NONE makes this a hide.
void AdsController::ReShowBannerCurrent() {
  if (!adScreenConfig) {
    ShowBanner(true, bannerCurrentMode);
    return;
  }
  engine::Log::Debug(
      engine::Format("ReShowBannerCurrent {0} {1}", currentBannerSingle.size(), Joined(currentBannerSingle)));
  for (size_t slot = 0; slot < currentBannerSingle.size(); ++slot)
    PlaceBanner(static_cast<int>(slot), currentBannerSingle[slot]);
}

// ---- mode-based banners -----------------------------------------------------------------------------------------

void AdsController::ShowBanner(bool visible, BannerShowMode mode) {
  // Hiding also resets the stored mode, so a later ReShowBannerCurrent does not bring the banners
  // back in mode-based use.
  if (mode == BannerShowMode::NONE || !visible) {
    bannerCurrentMode = BannerShowMode::NONE;
    ShowBannerBot(false);
    ShowBannerTop(false);
    return;
  }
  switch (mode) {
    case BannerShowMode::BOT_ONLY:
      ShowBannerBot(true);
      ShowBannerTop(false);
      break;
    case BannerShowMode::TOP_ONLY:
      ShowBannerBot(false);
      ShowBannerTop(true);
      break;
    case BannerShowMode::DUAL:
      ShowBannerBot(true);
      ShowBannerTop(true);
      break;
    default: throw std::out_of_range("mode");
  }
  // Stored only after the switch, so a mode that throws leaves the previous one in place.
  bannerCurrentMode = mode;
  engine::Log::Debug(engine::Format("show banner {0} at {1}", visible, ToString(currentBannerPositionType)));
}

// Only the first validated adapter in list order gets the call; with none, nothing happens.
// ScreenAdInsets relies on the same choice.
void AdsController::ShowBannerBot(bool visible) {
  for (const auto& adapter : adsNetworksList)
    if (adapter->validated) {
      adapter->ShowBannerBot(visible);
      return;
    }
}

void AdsController::ShowBannerTop(bool visible) {
  for (const auto& adapter : adsNetworksList)
    if (adapter->validated) {
      adapter->ShowBannerTop(visible);
      return;
    }
}

bool AdsController::IsShowBanner() const {
  for (const auto& adapter : adsNetworksList)
    if (adapter->isBannerLoaded) return true;
  return false;
}

// Leaves bannerCurrentMode as it is, so unlike ShowBanner(false, ...) this hide can be undone by
// ReShowBannerCurrent in mode-based use.
void AdsController::TurnOffBanner() {
  if (IsShowBanner()) ShowBannerBot(false);
}

void AdsController::DestroyBanner() {
  engine::Log::Debug("Des Banner ");
  for (MediationType type : NetworksOf(AdType::banner))
    if (BaseAds* adapter = StartedAdapter(type)) adapter->DestroyBanner();
}

void AdsController::CallBanner(const std::string& source) {
  if (BaseAds* adapter = GetBaseAdsInstance(source)) adapter->InitBanner(bannerCurrentMode);
}

// ---- MRECs and the template ad ----------------------------------------------------------------------------------

void AdsController::ShowMrec(bool show) {
  if (adsNetworksList.empty()) {
    engine::Log::Debug("adsNetworksList zero");
    return;
  }
  // During a template ad even a show request is passed on as a hide, so ordinary MRECs cannot
  // appear beside the extra ones.
  bool visible = show && !isMrecExtraShowing;
  if (!isMrecExtraShowing) engine::Log::Debug(engine::Format("show mrec {0}", show));
  for (MediationType type : NetworksOf(AdType::mrec)) {
    if (BaseAds* adapter = StartedAdapter(type)) {
      adapter->ShowMrec(visible);
      if (type == MediationType::MaxApplovin) isMrecShowing = visible;
    }
  }
}

// Setting isShowing makes the template ad count as a full-screen ad for as long as its extra MRECs
// are up. The matching call with false is what releases it.
void AdsController::ShowExtraMrec(bool show) {
  engine::Log::Debug(engine::Format("show mrec extra {0}", show));
  isShowing = show;
  for (MediationType type : NetworksOf(AdType::mrec))
    if (BaseAds* adapter = StartedAdapter(type)) adapter->ShowExtraMrec(show);
}

// The order matters. isMrecExtraShowing is set first so that applying the Default screen hides the
// ordinary MRECs. The screen and the MREC state are saved before ShowAdScreen, which overwrites
// the first and can clear the second. With autoOff false no ending is scheduled here.
void AdsController::ShowAdsTemplate(bool autoOff) {
  engine::Log::Debug("Show template ads");
  isMrecExtraShowing = true;
  AdScreenType lastScreen = currentAdScreenType;
  isLastMrecShowing = isMrecShowing;
  ShowAdScreen(AdScreenType::Default);
  ShowExtraMrec(true);
  ShowAdCover(autoOff);
  if (autoOff)
    Run(EndTemplateLater(RemoteConfigManager::GetDouble(StringConstants::RC_M_TEMPLATE_TIME, 5), lastScreen));
}

// Undoes ShowAdsTemplate and returns to the screen that was in front when the template began. It
// also clears the two flags that sequence handlers D and H set, which ends the sequence.
engine::Task<> AdsController::EndTemplateLater(double seconds, AdScreenType lastScreen) {
  co_await engine::WaitForSeconds(seconds);
  ShowExtraMrec(false);
  // Cleared before the screen is applied again, or its MRECs would stay hidden.
  isMrecExtraShowing = false;
  ShowAdScreen(lastScreen);
  isAdTemplateShowing = false;
  hasSequenceAd = false;
}

}  // namespace sdk
