#pragma once

#include <string>

namespace engine {

/// A font face found on the cooking machine: the file and the face inside it.
struct FontFace {
    std::string Family;
    std::string Path;
    int FaceIndex = 0;
};

}  // namespace engine
