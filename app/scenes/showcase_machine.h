#pragma once
// A machine for show, with nothing of the game running on it: the conveyor
// with its rollers and a few loose bricks, the crusher's mount at the line's
// end, and the saw on a two-segment arm, under the showcase's sky, camera and
// sun. The demo scene and the meta-screen preview both stand on it.

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace app {

struct ShowcaseMachine {
  engine::Transform* crusherMount = nullptr;  // where a crusher model goes, at the line's end
  engine::Transform* sawHead = nullptr;       // the arm's end, where a bucket model goes
  engine::GameObject* blade = nullptr;
  engine::MeshRenderer* bladeRenderer = nullptr;
  // Each with its own material, so a skin can paint one.
  std::vector<engine::GameObject*> armSegments;
};

// Builds the machine into the active scene.
ShowcaseMachine BuildShowcaseMachine();

// Sets the sky and fog and adds the sun and the camera, tagged "MainCamera",
// at `cameraPosition` with a vertical `fieldOfView` in degrees.
engine::GameObject* BuildShowcaseView(const glm::vec3& cameraPosition, float fieldOfView);

}  // namespace app
