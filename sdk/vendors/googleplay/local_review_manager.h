#pragma once
// The local Play review service. A request is answered in the next frame
// (ErrorNoNetwork when the device is offline); a launch shows the review
// prompt, an in-game dialog the screens register, and completes when the
// player closes it. Without a registered prompt the flow completes at once
// without showing anything, as Play does when its quota is spent.

#include <functional>

#include "sdk/vendors/googleplay/review_manager.h"

namespace sdk::vendors {

class LocalReviewManager : public ReviewManager {
 public:
  // Shows the dialog; `closed` runs when the player has left it.
  using ReviewPrompt = std::function<void(std::function<void()> closed)>;

  void RequestReviewFlow(RequestCallback done) override;
  void LaunchReviewFlow(std::shared_ptr<const PlayReviewInfo> info, LaunchCallback done) override;

  // The dialog the screens show; cleared with an empty function.
  static void SetReviewPrompt(ReviewPrompt prompt);

 private:
  long long nextRequest_ = 1;
  long long lastIssued_ = 0;
};

}  // namespace sdk::vendors
