#pragma once

namespace engine {
class App;
}

namespace game {

/// Brings the game up on an app: registers the game's component and window classes, hands the game's
/// services the host's clock and quit, and loads the first scene ("Init"), whose game controller runs the
/// start-up from the next frame on. The game and the playtest driver both start this way.
///
/// Call once, after the app is made and before its first frame.
void StartGame(engine::App& app);

/// Registers every class content may name in the game's scenes (also used by the cook).
void RegisterGameComponents();

/// The exit status the app should end with: 0, or 1 once start-up could not go on.
int GameExitCode();

}  // namespace game
