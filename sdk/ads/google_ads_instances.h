#pragma once
// The Google Ad Manager adapter: an identity only; the ad policy never creates it.

#include <string>

#include "sdk/ads/base_ads.h"

namespace sdk {

class GoogleAdsInstances : public BaseAds {
 public:
  // The base's network type: this network has no member of its own.
  GoogleAdsInstances() : BaseAds("googleadsmanager", MediationType::MaxApplovin) {}
  std::string GetSource() override { return "googleadsmanager"; }
  bool ValidateNetwork(const std::string& sourceCode) override;
};

}  // namespace sdk
