#pragma once

#include <string_view>

namespace game {

/// The game's scenes; a scene is loaded by its member name.
enum class SceneEnum {
    Null = 0,     ///< no scene: a load is running
    Init = 1,     ///< the first scene: the game controller, the resource service, the camera
    Idle = 2,     ///< home
    Scene_1 = 3,  ///< never loaded
    Scene_2 = 4,  ///< the battle
};

/// The member name, which is also the scene's name in the scene bundle.
std::string_view SceneName(SceneEnum scene);

}  // namespace game
