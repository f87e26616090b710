#include "recipes/kheer/KheerCol.hpp"


namespace khana {

}  // namespace khana
