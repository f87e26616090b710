/*
 * Reports a message on standard error, then in an SDL message box.
 */
#include "platform/present/message_box.hpp"

#include <SDL.h>

#include <iostream>

namespace khana {

void tellPlayer(const std::string& title, const std::string& text) {
    std::cerr << "khana: " << text << "\n";
    // Blocks this thread until the box is closed; failure is ignored.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace khana
