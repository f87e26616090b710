#include "recipes/juice/WaterMelonCol.hpp"


namespace khana {

}  // namespace khana
