/*
 * Maps an ad format to its member name through a switch; a number outside the enumeration, such as
 * 9, gives "9".
 */
#include "sdk/ads/ad_type.h"

namespace sdk {

std::string AdTypeName(AdType type) {
  switch (type) {
    case AdType::rewarded_video: return "rewarded_video";
    case AdType::interstitial: return "interstitial";
    case AdType::banner: return "banner";
    case AdType::native: return "native";
    case AdType::app_open: return "app_open";
    case AdType::mrec: return "mrec";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace sdk
