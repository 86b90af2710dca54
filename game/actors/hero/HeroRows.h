#pragma once

#include <stdexcept>
#include <string>

#include "game/config/ConfigService.h"

namespace game {

/// A row the hero cannot do without (its own, its model's, its attacks'): a missing one is a fault of the
/// tables, with no fallback, so it throws naming the table and id.
template <typename T>
const T& HeroRow(int id) {
    const T* row = ConfigService::sharedInstance().Get<T>(id);
    if (row == nullptr)
        throw std::runtime_error(std::string(T::RecordClass) + " has no row " + std::to_string(id));
    return *row;
}

}  // namespace game
