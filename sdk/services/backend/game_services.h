#pragma once
// The maker's game services: once per install the new player is registered
// with the backend; until then, or when registration is switched off or
// fails, the install has a local identity. Start-up waits for isReady, which
// also turns true 3 s into a registration that has not been answered yet.
//
//   GameServices::Instance()->Initialize();
//   co_await engine::WaitUntil(GameServices::isReady);

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/services/utilities/singleton.h"

namespace sdk {

class GameServices : public Singleton<GameServices> {
 public:
  // Seconds of game time after which an unanswered registration no longer
  // holds up start-up.
  static constexpr double kReportWaitSeconds = 3.0;

  // What one run of the services knows of the registration.
  struct State {
    // The install has an identity for this process.
    bool initialized = false;
    // The registration has been outstanding for kReportWaitSeconds.
    bool hasReportToServer = false;
  };
  // The current service set's state (without making the component).
  static State& Current();

  bool initializing = false;
  bool isReportingPlayer = false;
  // This process is the first start whose game services ran.
  bool isFirstOpen = false;

  static bool isReady() { return Current().initialized || Current().hasReportToServer; }
  bool IsInitialized() const { return Current().initialized; }
  bool IsInitializing() const { return initializing; }

  // Registers the install when it has no player id yet; otherwise ready at once.
  void Initialize();
  // Asks for the advertising id, then registers (or takes a local identity
  // when remote configuration switched registration off).
  void ReportNewPlayer();

 private:
  void ReportNewPlayerToServer();
  void OnReportPlayerFinished(bool success, int64_t playerId, const std::string& deviceId, const std::string& name);
  engine::Task<> WaitForReport();
  // Completions that arrive after this object is gone see the flag cleared.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 protected:
  void OnSingletonDestroy() override { *alive_ = false; }
};

}  // namespace sdk
