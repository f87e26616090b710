#pragma once
#include "platform/core/component.hpp"

namespace khana {

// Keeps its object (with the hierarchy it sits in) through every later scene load.
// It does not look for an earlier copy: see SingleInstance for that.
class Dont : public Component {
public:
    void awake() override;
};

}  // namespace khana
