#include "recipes/juice/FruitMixngCol.hpp"


namespace khana {

}  // namespace khana
