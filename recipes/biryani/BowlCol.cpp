#include "recipes/biryani/BowlCol.hpp"


namespace khana {

}  // namespace khana
