/*
 * Keeps one hint reader and one focus reader for the whole process.
 */
#include "platform/automation/hint_state.hpp"

namespace khana::automation {

HintReader& hintReader() {
    static HintReader reader;
    return reader;
}

FocusReader& focusReader() {
    static FocusReader reader;
    return reader;
}

}  // namespace khana::automation
