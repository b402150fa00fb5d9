#pragma once
// Asks Google Play for its in-app review after the first won level.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace sdk::vendors {
class ReviewManager;
}

namespace screens {

class ReviewScript : public engine::Component {
 public:
  // Starts the review flow on this component.
  void ShowReview(std::function<void()> onStart = {}, std::function<void()> onFinish = {});
  // The flow: request, then launch; `onFinish` runs only when both succeed.
  engine::Task<> CoShowReview(std::function<void()> onStart, std::function<void()> onFinish);

 protected:
  void Start() override;

 private:
  sdk::vendors::ReviewManager* reviewManager_ = nullptr;
};

}  // namespace screens
