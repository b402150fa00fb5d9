#pragma once
// Keys of the start-up's service table, and the attribution providers.

namespace sdk {

enum class ThirdPartySDK { FB_SDK = 0, FIREBASE = 1, APPSFLYER = 2, TRAVIK_SERVICES = 3, QUORBEL_ADS_SERVICES = 4, ADJUST = 5 };

enum class ConversionDataType { Appsflyer = 0, Adjust = 1 };

// "Appsflyer" or "Adjust"; a value outside the enumeration throws std::out_of_range.
const char* ToString(ConversionDataType type);

}  // namespace sdk
