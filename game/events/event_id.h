/*
 * Gives each event a fixed number, which the dispatcher uses as the key of its listener map. The
 * numbers are written out, so adding a name does not shift the others.
 */
#pragma once
// Identifiers of the events on the game's event bus. The gaps are reserved
// values that nothing posts or handles.

#include <cstdint>

namespace game {

enum class EventID : int32_t {
  None = 0,
  WinLevel = 1,
  LoseLevel = 2,
  Reserved3 = 3,
  Reserved4 = 4,
  Reserved5 = 5,
  Reserved6 = 6,
  Reserved7 = 7,
  Reserved8 = 8,
  Reserved9 = 9,
  Reserved10 = 10,
  Reserved11 = 11,
  Reserved12 = 12,
  Reserved13 = 13,
  Reserved14 = 14,
  Reserved15 = 15,
  Reserved16 = 16,
  Reserved17 = 17,
  ShowPopup = 18,
  Reserved19 = 19,
  Reserved20 = 20,
  Reserved21 = 21,
  UpgrapeSawSize = 22,
  UpgrapeArmLength = 23,
  UpgrapeSawPower = 24,
  UpgrapeRollerSpeed = 25,
  Reserved26 = 26,
  UpgrapeMultiplier = 27,
  UpdatePrice = 28,
  ChangeDollar = 29,
  Reserved30 = 30,
  Reserved31 = 31,
  HitBooster = 32,
  // Each Temp value lies 11 above the plain event with the same ending: 22 pairs with 33, 25 with
  // 36 and 27 with 38.
  TempUpgrapeSawSize = 33,
  TempUpgrapeArmLength = 34,
  TempUpgrapeSawPower = 35,
  TempUpgrapeRollerSpeed = 36,
  Reserved37 = 37,
  TempUpgrapeMultiplier = 38,
  EndTutorial = 39,
  ChangeAmount = 40,
  SpendMoney = 41,
  ChangeAmountVideo = 42,
  UpdateSawPowerEffect = 43,
  UpgrapeSawSizeEffect = 44,
  UpgrapeRollerSpeedEffect = 45,
  UpgrapeMultiplierEffect = 46,
  UpdateTimeKeepIt = 47,
  UpdateTimeClaimX15Money = 48,
};

}  // namespace game
