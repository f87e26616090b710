#pragma once

namespace khana {

// Binds the recipe book's classes (book/) in the registry.
void registerBookClasses();

}  // namespace khana
