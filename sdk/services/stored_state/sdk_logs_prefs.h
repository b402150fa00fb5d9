#pragma once
// Retention bookkeeping (session number, install day, engagement days) and
// analytics bookkeeping (event sequence number, the events forwarded to
// Firebase, the stored ads configurations). Every property reads or writes
// the settings store at once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/date_time.h"

namespace sdk {

class SDKLogsPrefs {
 public:
  static constexpr const char* PREF_EVENT_SEQUENCE = "event_sequence";
  static constexpr const char* PREF_EVENT_ARRAY = "pref_event_array";
  static constexpr const char* PREF_ADS_CONFIG = "pref_ads_config";

  // The events forwarded to Firebase when nothing else was stored.
  static const std::vector<std::string>& DefaultEventFirebaseList();

  // Number of the current app start (the first start is 0); -1 before it.
  static int SessionID();
  static void SetSessionID(int value);
  // True until the first retention update; written true on the first read.
  static bool firstOpen();
  static void SetFirstOpen(bool value);
  // Tamper-resistant time of the first start; absent: now minus one day.
  static engine::DateTime firstOpenTime();
  static void SetFirstOpenTime(const engine::DateTime& value);
  // The first start's time in pattern "G"; absent: now in that pattern.
  static std::string firstOpenDate();
  static void SetFirstOpenDate(std::string_view value);
  static std::string installDate();
  static void SetInstallDate(std::string_view value);
  // Install-days with at least one start.
  static int EngageDay();
  static void SetEngageDay(int value);
  // Starts on the current install-day.
  static int EngageTimePerDay();
  static void SetEngageTimePerDay(int value);
  // Whole days from the first start to the latest start; -1 before the first.
  static int DayFromInstall();
  static void SetDayFromInstall(int value);
  static int LastStagePassed();
  static void SetLastStagePassed(int value);
  static std::string Source();
  static void SetSource(std::string_view value);
  // Running number of analytics events sent to Firebase.
  static int eventSequence();
  static void SetEventSequence(int value);
  // JSON array of the event names forwarded to Firebase.
  static std::string EventFirebaseArray();
  static void SetEventFirebaseArray(std::string_view value);
  static std::string AdsConfig();
  static void SetAdsConfig(std::string_view value);
  // Written false on the first read.
  static bool isInterInGame();
  static void SetIsInterInGame(bool value);
  // The audience-ads configuration JSON from the backend.
  static std::string InterConfig();
  static void SetInterConfig(std::string_view value);
};

}  // namespace sdk
