#pragma once
// The full-screen "Test Ad" of a windowed run: a dimmed backdrop that catches
// every pointer, a card naming the network and the format, a countdown of the
// seconds left and a close button ("AdOverlay/CloseButton") once the ad may
// be closed. The presenter feeds it; the screen only draws.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace sdk::vendors {

class AdOverlayScreen : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AdOverlay";
  static constexpr int kSortingOrder = 32000;

  // The screen, built on first use; it survives scene loads and starts hidden.
  static AdOverlayScreen& Ensure();
  // The screen if it has been built and not destroyed since.
  static AdOverlayScreen* Existing();

  // Puts a fresh ad up: "AppLovin MAX", "rewarded_video".
  void Open(const std::string& network, const std::string& format);
  void Hide();
  // The remaining time and whether the close button is offered.
  void ShowProgress(double elapsedSeconds, double durationSeconds, bool closable);
  // Whether a rewarded ad still counts down, so closing it now gives up its reward.
  bool RewardPending() const { return rewardPending_; }
  // Runs when the player presses the close button.
  void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  // A player-facing name of an ad format ("Rewarded" for "rewarded_video").
  static std::string FormatLabel(const std::string& format);
  // The countdown line: "Reward in 3 s", "Ad ends in 3 s", or the line after the end.
  static std::string CountdownText(const std::string& format, double remainingSeconds);

 protected:
  void OnDestroy() override;

 private:
  void Build();

  std::string format_;
  bool rewardPending_ = false;
  std::function<void()> onClose_;
  engine::Text* network_ = nullptr;
  engine::Text* formatText_ = nullptr;
  engine::Text* seconds_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::UiImage* ring_ = nullptr;
  engine::Button* close_ = nullptr;
};

}  // namespace sdk::vendors
