#pragma once
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody.hpp"
#include "recipes/biryani/BowlCol.hpp"
#include "recipes/biryani/RiceMixing.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {

// The two biryani scenes as the game builds them. Containers arrive at the pot by being put
// over it, as a finger would leave them; the sounds are watched frame by frame.
class BiryaniWorld : public ShellWorld {
protected:
    static constexpr int kMasala = 2;
    static constexpr int kRice = 3;

    Object& pot() { return object("pot"); }
    BowlCol& bowl() { return *pot().getComponent<BowlCol>(); }
    // Puts the object over the pot.
    using ShellWorld::arrive;
    void arrive(const std::string& name) { arrive(name, "pot"); }

};

}  // namespace khana::test
