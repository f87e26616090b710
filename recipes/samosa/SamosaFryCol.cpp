#include "recipes/samosa/SamosaFryCol.hpp"


namespace khana {

}  // namespace khana
