#pragma once
#include <cmath>
#include <limits>
#include <type_traits>

namespace khana {

// A number from scene data or a step's arithmetic as a field's type: a whole-number type gets
// the nearest value it can hold (NaN reads 0), where a plain cast of a value beyond its range
// is undefined. Other types are cast as they are.
template <class T>
T saturatingCast(double v) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (std::isnan(v)) return 0;
        // The top bound may round up to the next power of two as a double, hence >=.
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
        constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (v <= lo) return std::numeric_limits<T>::lowest();
        if (v >= hi) return std::numeric_limits<T>::max();
    }
    return static_cast<T>(v);
}

}  // namespace khana
