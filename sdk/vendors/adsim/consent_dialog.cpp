/*
 * Builds a modal two-button dialog in code and keeps a single instance, reachable through a
 * file-level pointer. Ensure creates it hidden, Open stores the callback and activates the root
 * object, and a button click goes through Answer, which hides the dialog and hands the choice to
 * the callback. The root's active state doubles as the open flag, so hiding and closing are the
 * same act. Dismiss drops the callback as well, which cuts the link to a caller that is going
 * away.
 */
#include "sdk/vendors/adsim/consent_dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace sdk::vendors {
namespace {

// Does not own the dialog: the engine can destroy the object, and OnDestroy then resets this so
// that the next Ensure builds a new one.
ConsentDialog* g_dialog = nullptr;

const glm::vec4 kPanel{0.98f, 0.98f, 1.0f, 1};
const glm::vec4 kInk{0.16f, 0.18f, 0.3f, 1};
const glm::vec4 kAccept{0.2f, 0.72f, 0.42f, 1};
const glm::vec4 kDecline{0.55f, 0.58f, 0.68f, 1};

}  // namespace

ConsentDialog& ConsentDialog::Ensure() {
  if (g_dialog) return *g_dialog;
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas(kObjectName, kSortingOrder);
  engine::GameObject* root = &canvas->gameObject();
  engine::GameObject::DontDestroyOnLoad(root);
  g_dialog = root->AddComponent<ConsentDialog>();
  g_dialog->Build();
  root->SetActive(false);
  return *g_dialog;
}

ConsentDialog* ConsentDialog::Existing() { return g_dialog; }

void ConsentDialog::OnDestroy() {
  // The comparison keeps a dialog that is not the registered one from clearing the pointer.
  if (g_dialog == this) g_dialog = nullptr;
}

void ConsentDialog::Build() {
  engine::Transform* root = &transform();
  engine::UiFactory::CreateDim("Backdrop", root, 0.7f);
  engine::UiImage* panel = engine::UiFactory::CreatePanel("Dialog", root, kPanel, 48);
  panel->Rect()->Place({0.5f, 0.5f}, {0, 60}, {860, 760});
  engine::Transform* p = &panel->transform();

  engine::Text* title = engine::UiFactory::CreateText("Title", p, "Your privacy", 72, kInk);
  title->Rect()->Place({0.5f, 1}, {0, -50}, {760, 110});
  title->SetRaycastTarget(false);
  engine::Text* body = engine::UiFactory::CreateText(
      "Message", p,
      "We and our ad partners would like to use data from this device to show you ads that suit you. "
      "You will see ads either way.",
      42, kInk, engine::TextAnchor::UpperCenter);
  body->SetFont(engine::Font::Body());
  body->Rect()->Place({0.5f, 1}, {0, -190}, {740, 300});
  body->SetRaycastTarget(false);

  // Direct children of the root, so automation finds them as "ConsentForm/AcceptButton".
  engine::Button* accept = engine::UiFactory::CreateButton("AcceptButton", root, "Accept", kAccept, {340, 130});
  // The offsets of the two buttons are 380 apart and each is 340 wide, which leaves a gap of 40
  // between them.
  engine::RectTransform::Of(accept->gameObject())->Place({0.5f, 0.5f}, {190, -180}, {340, 130});
  accept->onClick.AddListener([this] { Answer(true); });
  accept->SetKeyRole(engine::Button::KeyRole::Confirm);
  engine::Button* decline = engine::UiFactory::CreateButton("DeclineButton", root, "Decline", kDecline, {340, 130});
  engine::RectTransform::Of(decline->gameObject())->Place({0.5f, 0.5f}, {-190, -180}, {340, 130});
  decline->onClick.AddListener([this] { Answer(false); });
  decline->SetKeyRole(engine::Button::KeyRole::Back);
}

// Opening again while a form is up replaces the stored callback, and the earlier one is dropped
// without being run.
void ConsentDialog::Open(std::function<void(bool consented)> onAnswer) {
  onAnswer_ = std::move(onAnswer);
  gameObject().SetActive(true);
}

bool ConsentDialog::IsOpen() const { return gameObject().ActiveSelf(); }

void ConsentDialog::Dismiss() {
  onAnswer_ = nullptr;
  gameObject().SetActive(false);
}

void ConsentDialog::Answer(bool consented) {
  // Once the dialog is hidden, a second click in the same frame finds it closed and is ignored.
  if (!IsOpen()) return;
  gameObject().SetActive(false);
  engine::Log::Debug(std::string("ads-sim: consent form answered, consent ") + (consented ? "given" : "refused"));
  // The callback is moved out before it runs because it may call Open again, as a queue of forms
  // does. Clearing the member afterwards would wipe the callback of the form just opened.
  std::function<void(bool)> onAnswer = std::move(onAnswer_);
  onAnswer_ = nullptr;
  if (onAnswer) onAnswer(consented);
}

}  // namespace sdk::vendors
