/*
 * Copies a cell while turning each pair of backslash and n into one line break; a backslash at the
 * end stays.
 */
#include "engine/assets/TableText.h"

namespace engine {

std::string UnescapeLineBreaks(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += cell[i];
        }
    }
    return out;
}

}  // namespace engine
