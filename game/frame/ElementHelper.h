#pragma once

#include <string>

namespace game {

/// Element numbers and the names of their ball effects.
class ElementHelper {
public:
    /// One of the five elements 1001 to 1005, equally likely, from the engine's random source.
    static int RandomElement();
    /// The effect asset of an element's ball; "" for plain, random or an unknown number.
    static std::string GetBallInABName(int type);
};

}  // namespace game
