#pragma once
// Amazon Publisher Services header bidding for the MAX adapter: before MAX
// loads an interstitial, a rewarded video, a banner or the main MREC, a bid
// is requested and its answer (or error) attached to the MAX unit, then the
// MAX load starts. A failed bid never blocks the load.
//
// The component starts APS on its first update; the static bid operations
// work from anywhere (without a started APS every bid fails and the load
// proceeds).

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace sdk {

class AmazonInstance : public engine::Component {
 public:
  bool isTest = false;  // APS test mode and logging

  static constexpr const char* amazonAppId = "6d0e8e1a-3b4f-4c8e-9a57-2f1c6b7d9e30";
  static constexpr const char* amazonIntersId = "a4f2c9d1-7e3b-4b6a-8c05-1d9e2f3a4b5c";
  static constexpr const char* amazonRewardId = "b8e1d2c3-4f5a-4e6b-9c7d-0a1b2c3d4e5f";
  static constexpr const char* amazonBannerId = "c2d3e4f5-a6b7-4c8d-9e0f-1a2b3c4d5e6f";
  static constexpr const char* amazonMrecId = "d9c8b7a6-f5e4-4d3c-8b2a-19f0e1d2c3b4";

  // What one run of the services holds for the bids: only the first
  // interstitial and rewarded loads of the process are bid on.
  struct State {
    bool IsFirstLoadInters = true;
    bool IsFirstLoadReward = true;
  };
  // The current service set's state.
  static State& Current();

  void Start() override;

  static void InitAmazon(bool isTest);
  // Each runs `callback` (which starts the MAX load of the unit) once the bid answered.
  static void LoadBannerAmazon(std::function<void()> callback, const std::string& maxBannerId);
  static void LoadMrecAmazon(std::function<void()> callback, const std::string& maxMrecId);
  static void LoadIntersAmazon(std::function<void()> callback, const std::string& maxIntersId);
  static void LoadRewardAmazon(std::function<void()> callback, const std::string& maxRewardId);
};

}  // namespace sdk
