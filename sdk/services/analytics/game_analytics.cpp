/*
 * Sends analytics to Firebase, and passes user ids and in-app events on to AppsFlyer, Crashlytics
 * and MAX. Firebase calls go through DeliverOrHoldBack, which runs them at once or parks them in
 * the shared State until SetIsFirebaseInitialized(true) releases them. LogEventFirebase first
 * posts to the main thread, where the event gets its stored sequence number. LogRoasAd keeps a
 * revenue total in the preferences and reports it each time it passes the remote threshold. The
 * stage flags are plain stored integers.
 */
#include "sdk/services/analytics/game_analytics.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "sdk/services/analytics/analytic_event_string.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/utilities/service_set.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/firebase/firebase_crashlytics.h"

namespace sdk {
namespace {

// Runs `delivery` now when Firebase is up, else when it comes up.
void DeliverOrHoldBack(std::function<void()> delivery) {
  if (GameAnalytics::Current().firebaseUp) delivery();
  else GameAnalytics::Current().onFinishFirebaseInit.Add(std::move(delivery));
}

// The stored revenue total; nothing when the stored text is not a number.
std::optional<double> StoredRevenue(std::string& text) {
  // A missing key means nothing has been added up yet, which is a valid 0 and not the broken-text
  // case.
  if (!engine::Prefs::HasKey(GameAnalytics::PREF_ROAS_THRESHOLD)) return 0.0;
  text = engine::Prefs::GetString(GameAnalytics::PREF_ROAS_THRESHOLD);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be one finite number: "1.5" passes, while "1.5x", "inf" and an empty
  // text give nothing. `text` stays filled so that the caller can log it.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string StageKey(const char* pattern, int level) { return engine::Format(pattern, level); }

}  // namespace

GameAnalytics::State& GameAnalytics::Current() { return ServiceSet::Current().Get<State>(); }

bool GameAnalytics::isFirebaseInitialized() { return GameAnalytics::Current().firebaseUp; }

void GameAnalytics::SetIsFirebaseInitialized(bool value) {
  State& state = Current();
  // The flag goes up before the list runs, so a delivery that logs something itself, as
  // SetUserID's does, is sent straight away and not parked again.
  state.firebaseUp = value;
  if (!value) return;
  // The list is moved out before it runs, so deliveries never work on the list that is being
  // walked, and a later call with true does not repeat them.
  ActionEvent<> heldBack = std::move(state.onFinishFirebaseInit);
  state.onFinishFirebaseInit.Clear();
  heldBack.Invoke();
}

void GameAnalytics::LogEventFirebase(std::string_view eventName, Parameters parameters) {
  // The name is copied because the task may outlive the caller's string_view.
  engine::MainThreadDispatcher::Enqueue([name = std::string(eventName), parameters = std::move(parameters)]() mutable {
    // The number is taken here and not at delivery, so a held-back event keeps its place: with 41
    // stored, this event carries 42 even if Firebase comes up much later.
    int sequence = SDKLogsPrefs::eventSequence() + 1;
    SDKLogsPrefs::SetEventSequence(sequence);
    parameters.emplace_back(AnalyticEventString::EVENT_SEQUENCE, sequence);
    DeliverOrHoldBack([name = std::move(name), parameters = std::move(parameters)] {
      vendors::FirebaseAnalytics::Instance().LogEvent(name, parameters);
    });
  });
}

void GameAnalytics::LogFirebaseDirectly(std::string_view eventName) {
  DeliverOrHoldBack([name = std::string(eventName)] { vendors::FirebaseAnalytics::Instance().LogEvent(name, {}); });
}

void GameAnalytics::LogFirebaseUserProperty(std::string_view userProperty, std::string_view value) {
  DeliverOrHoldBack([name = std::string(userProperty), value = std::string(value)] {
    vendors::FirebaseAnalytics::Instance().SetUserProperty(name, value);
  });
}

void GameAnalytics::LogEventAppsFlyer(std::string_view eventName, const vendors::AppsFlyerValues& parameters) {
  vendors::AppsFlyer::Instance().SendEvent(eventName, parameters);
}

void GameAnalytics::LogEventAppsFlyer(std::string_view eventName,
                                      const std::map<std::string, std::string>& parameters) {
  LogEventAppsFlyer(eventName, vendors::AppsFlyerValues(parameters.begin(), parameters.end()));
}

void GameAnalytics::SetUserID(std::string_view uid) {
  // All the services wait together: AppsFlyer and MAX also get the id only once Firebase is up.
  DeliverOrHoldBack([uid = std::string(uid)] {
    vendors::FirebaseAnalytics::Instance().SetUserId(uid);
    LogFirebaseUserProperty(AnalyticEventString::USER_ID, uid);
    vendors::FirebaseCrashlytics::Instance().SetUserId(uid);
    vendors::AppsFlyer::Instance().SetCustomerUserId(uid);
    vendors::MaxSdk::Get().SetUserId(uid);
  });
}

void GameAnalytics::LogFirstAppVersion() {
  LogFirebaseUserProperty(AnalyticEventString::FIRST_APP_VERSION, engine::Application::Version());
}

void GameAnalytics::LogRoasAd(double ad_revenue, std::string_view currency) {
  double kpi = RemoteConfigManager::GetDouble(StringConstants::RC_KPI_PER_USER, 0.00001);
  std::string text;
  std::optional<double> stored = StoredRevenue(text);
  if (!stored) {
    // A broken total would block the threshold event for good; start it over.
    engine::Log::Error("analytics: the stored revenue total '" + text + "' is not a number; counting from 0");
    stored = 0.0;
  }
  // A stored total above the threshold can remain when the remote value has been lowered since; it
  // is dropped and counting restarts with this impression. With kpi 0.01, a stored 0.008 plus
  // 0.005 gives 0.013, which is sent, and 0 is stored.
  double total = (*stored > kpi ? 0.0 : *stored) + ad_revenue;
  engine::Log::Debug(engine::Format("Total Revenue {0} kpi {1}", PlayerDataModel::FormatInvariantDouble(total),
                                    PlayerDataModel::FormatInvariantDouble(kpi)));
  // A total exactly equal to the threshold keeps accumulating.
  if (total > kpi) {
    LogEventFirebase(RemoteConfigManagerI::ParamRoasThreshold,
                     {{"value", total}, {"currency", std::string(currency)}});
    total = 0;
  }
  // Stored in the culture-independent form, which StoredRevenue can parse back whatever the
  // device's locale.
  engine::Prefs::SetString(PREF_ROAS_THRESHOLD, PlayerDataModel::FormatInvariantDouble(total));
}

void GameAnalytics::LogEventButton(std::string_view, std::string_view) {}

void GameAnalytics::LogRateUs5Stars() { LogEventFirebase("rate_us_5star", {}); }
void GameAnalytics::LogRateUsShow() { LogEventFirebase("rate_us_show", {}); }
void GameAnalytics::LogTutorialBegin() { LogEventFirebase("tutorial_begin", {}); }
void GameAnalytics::LogTutorialComplete() { LogEventFirebase("tutorial_complete", {}); }

void GameAnalytics::LogFail(int level, int loseCount) {
  // Nothing here checks the first-pass flag; the caller has to choose fails that come before the
  // first pass.
  LogEventFirebase(engine::Format("stage_{0}_fail_before_first_pass", level), {{"fail_time(s)", loseCount}});
}

void GameAnalytics::LogRewarded(std::string_view type) {
  LogEventFirebase("reward_view", {{"type", std::string(type)}});
}

bool GameAnalytics::checkLevelFirstStart(int level) {
  // Only a stored 1 counts as set; a level without an entry reads as 0, not started.
  return engine::Prefs::GetInt(StageKey("stage_{0}_first_start", level), 0) == 1;
}
void GameAnalytics::setLevelFirstStart(int level) { engine::Prefs::SetInt(StageKey("stage_{0}_first_start", level), 1); }
bool GameAnalytics::checkLevelFirstPass(int level) {
  return engine::Prefs::GetInt(StageKey("stage_{0}_first_pass", level), 0) == 1;
}
void GameAnalytics::setLevelFirstPass(int level) { engine::Prefs::SetInt(StageKey("stage_{0}_first_pass", level), 1); }

}  // namespace sdk
