#pragma once
#include <string>

namespace khana {

// Our text renderer shapes a right-to-left line as one run: it lays every character out right
// to left, numbers and Latin words too, which would read "21" for 12. This turns each run that
// reads left to right inside such a line (digits with the separators between them, as "1/2" or
// "2.5"; Latin words with the spaces between them) around, so that laid out right to left it
// reads as it should, in the order the Unicode bidirectional algorithm gives for a
// right-to-left paragraph. Everything else is left in place.
std::string forRightToLeft(const std::string& text);

}  // namespace khana
