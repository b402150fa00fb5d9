/*
 * Plays the part of an ad SDK by answering requests after a delay with randomly drawn results.
 * Initialize has to finish before DrawLoad can fill anything. Load waits out the latency and then
 * draws, while Present hands a full-screen ad to the current presenter. Delayed work is owned by
 * the object through After, so the destructor and Reset can cancel it.
 */
#include "sdk/vendors/adsim/simulated_ad_network.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "sdk/vendors/adsim/sim_device.h"

namespace sdk::vendors {
namespace {

// The action is taken by value so that the suspended coroutine owns it; a reference could dangle
// by the time the wait ends.
engine::Task<> RunAfter(double seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  action();
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(std::string source, std::string displayName)
    : source_(std::move(source)), displayName_(std::move(displayName)) {}

// Pending actions capture `this`, so they must be stopped before the object goes.
SimulatedAdNetwork::~SimulatedAdNetwork() { engine::Routines::StopOwner(this); }

AdNetworkSimSettings SimulatedAdNetwork::Settings() const { return AdSimSettings::Current().Network(source_); }

void SimulatedAdNetwork::Initialize(std::function<void()> onReady) {
  // A repeated call returns here and its `onReady` is dropped, not queued.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  After(Settings().startupDelaySeconds, [this, onReady = std::move(onReady)] {
    initializing_ = false;
    // Set before `onReady` runs, so the handler can already request ads.
    initialized_ = true;
    engine::Log::Debug("ads-sim: " + displayName_ + " started");
    if (onReady) onReady();
  });
}

bool SimulatedAdNetwork::Chance(double rate) {
  // The two ends skip the random draw, which makes rates of 0 and 1 exact. In between, a rate of
  // 0.25 succeeds on a draw of 0.1 and fails on 0.6.
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  return engine::Random::Value() < static_cast<float>(rate);
}

SimulatedAdNetwork::LoadOutcome SimulatedAdNetwork::DrawLoad(const std::string& format) {
  LoadOutcome outcome;
  AdNetworkSimSettings settings = Settings();
  // The first matching case wins, so the fill rate applies only to requests that got past the
  // failure rate. With a failure rate of 0.2 and a fill rate of 0.5, about 20% end as
  // NetworkError, 40% as NoFill and 40% filled.
  if (!initialized_) {
    outcome.error = "NotInitialized";
    outcome.message = displayName_ + " is not initialised";
  } else if (!SimDevice::NetworkReachable()) {
    outcome.error = "NoNetwork";
    outcome.message = "no network connection";
  } else if (Chance(settings.loadFailureRate)) {
    outcome.error = "NetworkError";
    outcome.message = "the ad server did not answer";
  } else if (!Chance(settings.fillRate)) {
    outcome.error = "NoFill";
    outcome.message = "no ad to show";
  } else {
    outcome.filled = true;
    outcome.revenueUsd = settings.RevenueFor(format);
    // The counter is shared by all formats and moves only on a fill, giving ids such as
    // "admob-banner-1" and then "admob-mrec-2".
    outcome.creativeId = source_ + "-" + format + "-" + std::to_string(++creativeCount_);
  }
  return outcome;
}

void SimulatedAdNetwork::Load(const std::string& format, std::function<void(const LoadOutcome&)> done) {
  // The latency is read now but the outcome is drawn when the wait ends, so a connection lost in
  // between still fails the load.
  After(Settings().loadLatencySeconds, [this, format, done = std::move(done)] {
    LoadOutcome outcome = DrawLoad(format);
    if (done) done(outcome);
  });
}

bool SimulatedAdNetwork::DrawDisplayFailure() const { return Chance(Settings().displayFailureRate); }

void SimulatedAdNetwork::Present(const std::string& format, AdPresentationCallbacks callbacks) {
  // Display failure isn't drawn here; a caller that wants it asks DrawDisplayFailure first. For a
  // 15-second ad the headless close falls at 15.5 seconds, or between 1.5 and 11.25 when an early
  // close is drawn.
  AdNetworkSimSettings settings = Settings();
  AdPresentation ad;
  ad.network = displayName_;
  ad.format = format;
  ad.durationSeconds = settings.DurationFor(format);
  ad.closableBeforeEnd = format != "interstitial";
  // The viewer closes a finished ad half a second after it ends; an early
  // close comes somewhere in the first three quarters of the ad.
  ad.headlessCloseAfterSeconds = ad.durationSeconds + 0.5;
  if (ad.closableBeforeEnd && Chance(settings.earlyCloseRate))
    ad.headlessCloseAfterSeconds = ad.durationSeconds * engine::Random::Range(0.1f, 0.75f);
  AdOverlayPresenter::Current().Show(ad, std::move(callbacks));
}

bool SimulatedAdNetwork::FullScreenShowing() { return AdOverlayPresenter::Current().IsShowing(); }

void SimulatedAdNetwork::After(double seconds, std::function<void()> action) {
  engine::Routines::Start(this, RunAfter(seconds, std::move(action)));
}

void SimulatedAdNetwork::Reset() {
  // Stopped first, so an old start-up can't mark the network initialised after the reset.
  engine::Routines::StopOwner(this);
  initialized_ = false;
  initializing_ = false;
  creativeCount_ = 0;
}

}  // namespace sdk::vendors
