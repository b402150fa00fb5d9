#pragma once
// The MoPub adapter: an identity only; the ad policy never creates it.

#include <string>

#include "sdk/ads/base_ads.h"

namespace sdk {

class MopubInstances : public BaseAds {
 public:
  // The base's network type: this network has no member of its own.
  MopubInstances() : BaseAds("mopub", MediationType::MaxApplovin) {}
  std::string GetSource() override { return "mopub"; }
  bool ValidateNetwork(const std::string& sourceCode) override { return SameSource(sourceCode, "mopub"); }
};

}  // namespace sdk
