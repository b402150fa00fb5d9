/*
 * Turns a play's result into fixed lower-case text; the throw is reached only by a value cast from
 * outside the enumeration.
 */
#include "sdk/services/analytics/result_state.h"

#include <stdexcept>

namespace sdk {

const char* ToString(ResultState result) {
  switch (result) {
    case ResultState::win: return "win";
    case ResultState::lose: return "lose";
    case ResultState::abort: return "abort";
  }
  throw std::out_of_range("result");
}

}  // namespace sdk
