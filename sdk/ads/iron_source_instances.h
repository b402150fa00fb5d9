#pragma once
// The IronSource adapter: an identity only. It serves nothing, never reports
// itself initialised and never shows an ad.

#include <functional>
#include <string>

#include "sdk/ads/base_ads.h"

namespace sdk {

class IronSourceInstances : public BaseAds {
 public:
  IronSourceInstances() : BaseAds("ironsource", MediationType::IronSource) {}
  MediationType Type() const override { return MediationType::IronSource; }
  std::string GetSource() override { return "ironsource"; }
  bool ValidateNetwork(const std::string& sourceCode) override { return SameSource(sourceCode, "ironsource"); }
  // Runs `action` after `time` seconds of real time, on the main thread.
  void CallDelay(std::function<void()> action, float time) { CallLaterRealtime(time, std::move(action)); }
};

}  // namespace sdk
