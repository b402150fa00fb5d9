#pragma once
// The level scene "MainGame": the brick wall, the machine with the saw arm,
// the collection line (roller, magnet, crusher), the floor and kill volume,
// the camera and the light, laid out from assets/data/WallLayout.json. One
// load of it is one attempt at the stored level.

namespace engine {
class Scene;
}

namespace app {

// Physics and drawing layers of the scene.
enum SceneLayer : int { kBrickLayer = 8, kSawLayer = 9, kLineLayer = 10, kMagnetLayer = 11 };

// Fills `scene` with the level scene.
void BuildMainGameScene(engine::Scene& scene);

// Registers the builder with the scene manager under "MainGame".
void RegisterMainGameScene();

}  // namespace app
