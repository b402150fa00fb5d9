/*
 * Forwards handle calls to a core that copies of the handle share, so a setting made through one
 * copy shows in the others. An empty handle has no core, and its calls fall through to a neutral
 * result. The Sequence methods turn "at the end" or "with the last one" into a start time, read
 * from the core's duration and lastStart, which makes the order of the chained calls shape the
 * timeline.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // A custom curve takes precedence over `ease` when progress is eased, so it has to go for the
    // named one to show.
    core_->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
  if (core_) core_->customEase = std::move(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Fixed once begun, since the current loop is worked out from the clock and the loop settings.
  // Any negative count becomes -1, and 0 becomes 1.
  if (core_ && !core_->begun) {
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_ && !core_->begun) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetSnapping(bool snap) {
  if (core_) core_->snapping = snap;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (core_) core_->target = target;
  return *this;
}

Tween& Tween::SetLink(const GameObject* object) {
  if (core_ && object) detail::LinkTo(core_, object);
  return *this;
}

Tween& Tween::SetLink(const Component* component) {
  if (core_ && component) detail::LinkTo(core_, component);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

// A nested tween plays as its sequence does; only Kill reaches it.
void Tween::Pause() {
  if (core_ && !core_->nested) core_->paused = true;
}

void Tween::Play() {
  if (core_ && !core_->nested) core_->paused = false;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  // A nested tween is killed where it stands, without jumping to its end, because its sequence
  // sets its time.
  if (complete && !core_->nested) core_->JumpToEnd();
  core_->Kill();
}

void Tween::Complete() {
  if (!core_ || core_->killed || core_->nested) return;
  core_->JumpToEnd();
  // JumpToEnd leaves the tween alive, so it is ended here; if OnComplete already killed it, this
  // does nothing.
  core_->Kill();
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return core_ && !core_->killed && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration() const { return core_ ? core_->duration : 0.0f; }

float Tween::Elapsed() const {
  if (!core_) return 0;
  // The clock includes the delay: with delay 1, duration 2 and 3 loops, position 4 gives 3 s
  // played, and the result stops at 6. An endless tween has no upper limit.
  double played = std::max(0.0, core_->position - core_->delay);
  return static_cast<float>(std::min(played, core_->Span() - core_->delay));
}

// An empty handle counts as ready, so awaiting it goes straight on and yields false.
bool Tween::Awaiter::await_ready() const { return !core_ || core_->killed || core_->complete; }
bool Tween::Awaiter::await_resume() const { return core_ && core_->complete; }

std::function<bool()> Tween::Awaiter::Done() const {
  // Captures the core itself, so the condition holds it alive without relying on the awaiter.
  return [core = core_] { return !core || core->killed || core->complete; };
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast relies on Sequence's constructors, which take a SequenceCore or leave the handle empty.
detail::SequenceCore* Sequence::Core() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
  // After a 1 s tween and a 0.5 s interval the next Append starts at 1.5, and a Join after it
  // starts at 1.5 too.
  if (auto* s = Core()) s->Add(s->duration, tween.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Core()) s->Add(s->lastStart, tween.core_);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (auto* s = Core()) s->Add(seconds, tween.core_);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto* s = Core()) s->Prepend(tween.core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Writes the duration directly, so it checks Open() here; the other builders leave that to the
  // core.
  if (auto* s = Core(); s && s->Open()) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = Core()) s->Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Leaves lastStart alone, so a Join after a callback still lines up with the last tween.
  if (auto* s = Core()) s->AddCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (auto* s = Core()) s->AddCallback(seconds, std::move(callback));
  return *this;
}

}  // namespace engine
