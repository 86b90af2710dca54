#include "game/battle/PlayerDataServices.h"

namespace game {

PlayerDataServices::PlayerDataServices() = default;

}  // namespace game
