#pragma once
// How a play ended, and the game-side vocabularies the analytics layer
// declares for the game's own use.

namespace sdk {

enum class ResultState { win = 0, lose = 1, abort = 2 };

// "win", "lose" or "abort"; a value outside the enumeration throws
// std::out_of_range("result").
const char* ToString(ResultState result);

enum class GAMEPLAY_STATE { WIN = 0, LOSE = 1, START_LEVEL = 2, SKIP = 3 };
enum class CURRENCY { COIN = 0 };
enum class CURRENCY_REFERRENCE { NONE = 0, SPEND = 1, WIN = 2, SHOP = 3 };

}  // namespace sdk
