#include "recipes/fries/FriesBowl.hpp"


namespace khana {

}  // namespace khana
