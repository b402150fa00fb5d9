#pragma once
// What the saw blade can break: it calls Hit() on whatever it touches.

namespace game {

class IHitable {
 public:
  virtual ~IHitable() = default;
  // Breaks the object loose.
  virtual void Hit() = 0;
};

}  // namespace game
