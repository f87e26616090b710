#pragma once

namespace khana {

// Binds every game component class (shell, toolkit, recipes, serving, book) in the registry.
void registerGameClasses();

}  // namespace khana
