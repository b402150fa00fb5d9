/*
 * Runs one banner-like view: it loads creatives, mirrors its state into AdViewRegistry and reports
 * impressions. Load, Show and Hide change the members, and Sync copies visibility and ad presence
 * to the registry record. An impression needs both a creative and visibility, so Load and Show
 * each try to count it. The network is held by reference and must outlive the view.
 */
#include "sdk/vendors/adsim/simulated_ad_view.h"

#include "engine/core/time.h"

namespace sdk::vendors {
namespace {

// Started with the view as owner, unlike SimulatedAdNetwork::After, so destroying the view cancels
// its own loads only.
engine::Task<> RunAfter(double seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  action();
}

}  // namespace

SimulatedAdView::SimulatedAdView(SimulatedAdNetwork& network, std::string format, std::string unit, AdViewRect rect,
                                 std::string positionName, Callbacks callbacks)
    : network_(network), format_(std::move(format)), unit_(std::move(unit)), callbacks_(std::move(callbacks)) {
  AdViewState state;
  state.network = network_.DisplayName();
  state.unit = unit_;
  state.format = format_;
  state.position = std::move(positionName);
  state.rect = rect;
  id_ = AdViewRegistry::Add(state);
  engine::Routines::Start(this, RefreshLoop());
}

SimulatedAdView::~SimulatedAdView() {
  engine::Routines::StopOwner(this);
  AdViewRegistry::Remove(id_);
}

void SimulatedAdView::Load() {
  if (loading_) return;
  loading_ = true;
  engine::Routines::Start(this, RunAfter(network_.Settings().loadLatencySeconds, [this] {
    // Cleared before the callbacks, so a handler can ask for another load straight away.
    loading_ = false;
    auto outcome = network_.DrawLoad(format_);
    loadedAt_ = engine::Time::RealtimeSinceStartup();
    // An unfilled answer also drops the creative shown so far. The refresh loop then stays idle,
    // since it needs an ad, until Load is called again.
    hasAd_ = outcome.filled;
    Sync();
    // A handler may destroy this view; nothing of it is touched after that.
    std::weak_ptr<bool> alive = alive_;
    if (!outcome.filled) {
      if (callbacks_.onLoadFailed) callbacks_.onLoadFailed(outcome);
      return;
    }
    // Reset before `onLoaded`, because that handler may call Show, which counts the impression
    // with the new revenue. The call to CountImpression below then does nothing.
    impressionCounted_ = false;
    revenueUsd_ = outcome.revenueUsd;
    if (callbacks_.onLoaded) callbacks_.onLoaded();
    if (!alive.expired()) CountImpression();
  }));
}

void SimulatedAdView::Show() {
  visible_ = true;
  Sync();
  CountImpression();
}

void SimulatedAdView::Hide() {
  visible_ = false;
  Sync();
}

void SimulatedAdView::SetAutoRefresh(bool on) { autoRefresh_ = on; }

void SimulatedAdView::Move(AdViewRect rect, std::string positionName) {
  AdViewRegistry::Update(id_, [&](AdViewState& view) {
    view.rect = rect;
    view.position = std::move(positionName);
  });
}

void SimulatedAdView::SetCollapsible(std::string edge) {
  AdViewRegistry::Update(id_, [&](AdViewState& view) {
    view.collapsible = std::move(edge);
    // Tests the stored string because `edge` has just been moved from. "top" or "bottom" starts
    // the banner expanded; an empty edge clears both.
    view.expanded = !view.collapsible.empty();
  });
}

void SimulatedAdView::CountImpression() {
  if (!visible_ || !hasAd_ || impressionCounted_) return;
  // Set before the callback, so a handler that calls Show doesn't count the creative twice. Hiding
  // leaves the flag alone, so showing the same creative again isn't paid again.
  impressionCounted_ = true;
  if (callbacks_.onImpression) callbacks_.onImpression(revenueUsd_);
}

// A shown view with auto-refresh on takes a new creative once its current one
// has been up for the refresh period.
engine::Task<> SimulatedAdView::RefreshLoop() {
  for (;;) {
    // Polling once a second means a 30-second period triggers at the first check at or after 30
    // seconds. It also picks up changes to the settings, visibility and auto-refresh without
    // restarting the loop.
    co_await engine::WaitForSecondsRealtime(1.0);
    bool due = engine::Time::RealtimeSinceStartup() - loadedAt_ >= network_.Settings().bannerRefreshSeconds;
    if (autoRefresh_ && visible_ && hasAd_ && !loading_ && due) Load();
  }
}

void SimulatedAdView::Sync() {
  AdViewRegistry::Update(id_, [this](AdViewState& view) {
    view.visible = visible_;
    view.hasAd = hasAd_;
  });
}

}  // namespace sdk::vendors
