#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A table cell's text as the game shows it. Authored tables keep a row on one line, so a line break inside
/// a cell is written as the two characters "\n"; every other character stands for itself.
std::string UnescapeLineBreaks(std::string_view cell);

}  // namespace engine
