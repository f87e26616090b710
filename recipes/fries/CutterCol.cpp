#include "recipes/fries/CutterCol.hpp"


namespace khana {

}  // namespace khana
