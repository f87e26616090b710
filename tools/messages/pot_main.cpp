// khana_pot SOURCE_DIR OUT.pot: writes the template of every text the game shows.
#include <fstream>
#include <iostream>

#include "tools/messages/messages.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: khana_pot SOURCE_DIR OUT.pot\n";
        return 2;
    }
    try {
        // The text is complete before the output is opened, so an exception here leaves an
        // existing OUT.pot untouched.
        std::string text = khana::messages::templateText(khana::messages::allMessages(argv[1]));
        // Binary mode keeps "\n" as one byte on Windows too.
        std::ofstream out(argv[2], std::ios::binary);
        out << text;
        // Also catches a failed open: the stream stays failed through the write.
        if (!out) {
            std::cerr << "khana_pot: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "khana_pot: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
