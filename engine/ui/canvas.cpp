/*
 * Tracks the enabled canvases, finds a canvas's root by walking up its parents, and fits root
 * canvases to the screen. The list and the serial counter are shared by all canvases and change as
 * they are enabled and disabled; DrawOrder filters and sorts a fresh copy on each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

std::vector<Canvas*>& EnabledList() {
  static std::vector<Canvas*> list;
  return list;
}

long g_serial = 0;

Canvas* ParentCanvas(const Canvas& canvas) {
  // The search starts at the parent so that a canvas does not find itself.
  Transform* parent = canvas.transform().Parent();
  return parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

void Canvas::Awake() { rect_ = RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  // Enabling again gives a new, higher serial, which moves the canvas above others of equal
  // sorting order.
  enableSerial_ = ++g_serial;
  EnabledList().push_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledList(), this); }

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledList(); }

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::RootCanvas() {
  Canvas* canvas = this;
  while (Canvas* parent = ParentCanvas(*canvas)) canvas = parent;
  return canvas;
}

float Canvas::ScaleFactor() {
  Canvas* root = RootCanvas();
  return root->scaleFactor_;
}

bool Canvas::DrawsSeparately() const { return IsRootCanvas() || overrideSorting_; }

void Canvas::FitScreen(int pixelWidth, int pixelHeight) {
  if (!IsRootCanvas()) return;
  if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    scaleFactor_ = scaler->ComputeScale(pixelWidth, pixelHeight);
  // The size below is divided by the factor, so zero or less falls back to 1.
  if (scaleFactor_ <= 0) scaleFactor_ = 1.0f;
  if (!rect_) rect_ = RectTransform::Of(gameObject());
  transform().SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  rect_->SetAnchors({0, 0}, {0, 0});
  rect_->SetPivot({0.5f, 0.5f});
  // At factor 2 on a 1080 by 1920 screen the size is 540 by 960 units, which the scale turns back
  // into the full screen, with the centre pivot at pixel (540, 960).
  rect_->SetSizeDelta({pixelWidth / scaleFactor_, pixelHeight / scaleFactor_});
  rect_->SetAnchoredPosition({pixelWidth * 0.5f, pixelHeight * 0.5f});
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : EnabledList())
    if (c->DrawsSeparately() && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->enableSerial_ < b->enableSerial_;
  });
  return out;
}

}  // namespace engine
