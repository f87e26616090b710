/*
 * Holds two constant tables, one of movement limits and one of stirring tools, with lookups by
 * object name or tag. Both lookups scan from the top, return the first matching row, and give null
 * when there is none. The pointers and spans refer to the static tables, so they stay valid for
 * the whole run and must not be freed.
 */
#include "toolkit/DragTables.hpp"

#include <array>

#include "platform/core/object.hpp"

namespace khana {

namespace {

// Columns are name, tag, x from, x to, y from, y to. The "Basket" row leaves y only -2.5 to
// -2.499, so it slides along x; "rolling-pill" does the reverse.
constexpr std::array kClampBoxes{
    ClampBox{"Basket", nullptr, -3.77f, 3.77f, -2.5f, -2.499f},
    ClampBox{nullptr, "TagPotato", -1.33f, 1.69f, -0.13f, -0.129f},
    ClampBox{"SpoonKheer", nullptr, -2.49f, -1.42f, 0.22f, 1.08f},
    ClampBox{"rolling-pill", nullptr, 0.0f, 0.001f, -1.49f, 0.99f},
    ClampBox{"hand-1", nullptr, -0.72f, 0.75f, -2.96f, -1.11f},
    ClampBox{"SpoonSamosa", nullptr, -3.1f, -1.48f, -0.7f, 0.13f},
    ClampBox{"Spoon", nullptr, -3.24f, -1.08f, 0.1f, 0.84f},
    ClampBox{"Spoon1", nullptr, -3.24f, -1.08f, 0.1f, 0.84f},
    ClampBox{"Spoon2", nullptr, -3.24f, -1.08f, 0.1f, 0.84f},
};

using K = Removal::Kind;

// Rows are filled by position, so a new StirTool member must be added in the same place in each
// row. Removal indices include both ends: {1, 8} covers eight children, {6, 6} a single item.
constexpr std::array kStirTools{
    StirTool{"SpoonKheer", "KherrMixing", 0.001f, false, "SpoonSound", true, "Mixing", {}, false, false, false, true},
    StirTool{"rolling-pill", "SamosaDough", 0.0022f, false, "Stretch", true, "Dough", {}, false, false, false, false},
    StirTool{"hand-1", "SamosaDough", 0.002f, false, "SpoonSound", true, "Mixing", {K::Children, "bowl", 0, 3}, false,
             true, false, false},
    StirTool{"SpoonSamosa", "SamosaMixing", 0.003f, false, "SpoonSound", true, "Mixing",
             {K::Children, "bowl-mix", 1, 8}, false, false, true, false},
    StirTool{"Spoon2", "BiryaniMixing", 0.003f, false, "SpoonSound", false, "Mixing", {K::PotItems, nullptr, 7, 9},
             true, false, true, false},
    StirTool{"Spoon1", "BiryaniMixing", 0.001f, false, "SpoonSound", false, "Mixing", {K::PotItems, nullptr, 6, 6},
             true, false, true, false},
    StirTool{"Spoon", "BiryaniMixing", 0.001f, true, "SpoonSound", true, "Mixing", {K::PotItems, nullptr, 0, 5}, true,
             false, true, false},
};

}  // namespace

std::span<const ClampBox> clampBoxes() { return kClampBoxes; }
std::span<const StirTool> stirTools() { return kStirTools; }

const ClampBox* clampBoxFor(const Object& o) {
    // The null tests come first because comparing a string with a null pointer is undefined. An
    // object matching one row by name and another by tag gets whichever row stands higher.
    for (auto& box : kClampBoxes)
        if ((box.name && o.name == box.name) || (box.tag && o.tag == box.tag)) return &box;
    return nullptr;
}

const StirTool* stirToolNamed(const std::string& name) {
    // Whole names are compared, so "Spoon1" does not match the "Spoon" row.
    for (auto& tool : kStirTools)
        if (name == tool.name) return &tool;
    return nullptr;
}

}  // namespace khana
