#include "toolkit/BaseCol.hpp"


namespace khana {

}  // namespace khana
