#include "toolkit/Stopani.hpp"


namespace khana {

}  // namespace khana
