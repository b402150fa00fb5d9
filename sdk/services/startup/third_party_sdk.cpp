/*
 * Turns an attribution provider into static text, so callers may keep the returned pointer and
 * must not free it.
 */
#include "sdk/services/startup/third_party_sdk.h"

#include <stdexcept>

namespace sdk {

const char* ToString(ConversionDataType type) {
  switch (type) {
    case ConversionDataType::Appsflyer: return "Appsflyer";
    case ConversionDataType::Adjust: return "Adjust";
  }
  throw std::out_of_range("conversionType");
}

}  // namespace sdk
