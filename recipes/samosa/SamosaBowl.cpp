#include "recipes/samosa/SamosaBowl.hpp"


namespace khana {

}  // namespace khana
