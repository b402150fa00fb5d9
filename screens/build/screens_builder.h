#pragma once
// Builds every screen of the level scene into the scene being built: the
// main menu, the steering area, the gameplay screen's root, the tutorial,
// the popups (settings, rating, review, notice), the no-internet banner, the
// spotlight, the coin effects and the developer panel, and fills the two
// registries. Call it from the level scene's builder, after the game objects.
//
// Tappable controls carry stable names; automation finds them by path, e.g.
// "MainMenu/PlayButton", "Settings/SoundToggle" (see ScreenNames).

namespace engine {
class Scene;
}

namespace game {
class SteeringInput;
}

namespace screens {

// `steering` (may be null) gets the on-screen joystick as one of its sources.
void BuildScreens(engine::Scene& scene, game::SteeringInput* steering = nullptr);

}  // namespace screens
