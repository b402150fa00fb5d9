#pragma once
// The behaviour every simulated ad network shares: start-up after a delay,
// load requests answered after a latency and filled at a fill rate, network
// errors, display failures, early closes and impression revenue, all read
// from AdSimSettings at the moment of use. Timing runs in routines on the
// main loop in real time (simulated time in headless runs), so every answer
// arrives on the main thread in a later frame.

#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"

namespace sdk::vendors {

class SimulatedAdNetwork {
 public:
  // `source`: the key of the network's settings ("maxapplovin"); `displayName`: shown on its ads.
  SimulatedAdNetwork(std::string source, std::string displayName);
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  const std::string& Source() const { return source_; }
  const std::string& DisplayName() const { return displayName_; }
  AdNetworkSimSettings Settings() const;

  // Starts the network; `onReady` runs after the start-up delay. Later calls do nothing.
  void Initialize(std::function<void()> onReady);
  bool IsInitialized() const { return initialized_; }
  bool IsInitializing() const { return initializing_; }

  struct LoadOutcome {
    bool filled = false;
    std::string error;    // "NoFill", "NetworkError", "NoNetwork" or "NotInitialized" when not filled
    std::string message;
    double revenueUsd = 0;  // what an impression of the creative earns
    std::string creativeId;
  };
  // Draws the answer to a load request of `format` now.
  LoadOutcome DrawLoad(const std::string& format);
  // Answers a load request after the load latency.
  void Load(const std::string& format, std::function<void(const LoadOutcome&)> done);
  // Whether this show fails to display.
  bool DrawDisplayFailure() const;

  // Puts a full-screen ad on the presenter; an early close is drawn for ads
  // that can be closed before their end.
  void Present(const std::string& format, AdPresentationCallbacks callbacks);
  // Whether any full-screen ad or consent form is on screen.
  static bool FullScreenShowing();

  // Runs `action` after `seconds` of real time (0: in the next frame).
  void After(double seconds, std::function<void()> action);
  // Stops every pending answer and forgets the start-up (tests).
  void Reset();

  // True with probability `rate` (0 never, 1 always).
  static bool Chance(double rate);

 private:
  std::string source_;
  std::string displayName_;
  bool initialized_ = false;
  bool initializing_ = false;
  int creativeCount_ = 0;
};

}  // namespace sdk::vendors
