#pragma once
// The ad formats. A format travels in logs and analytics as its member's name.

#include <string>

namespace sdk {

enum class AdType { rewarded_video = 0, interstitial = 1, banner = 2, native = 3, app_open = 4, mrec = 5 };

// "rewarded_video", "interstitial", …; the number's text for a value outside the enumeration.
std::string AdTypeName(AdType type);

}  // namespace sdk
