// Writes the game's synthesised sounds as WAV files.
//   khana_soundgen OUT_DIR NAME...   writes OUT_DIR/NAME.wav for each name
//   khana_soundgen --list            prints every name it can make
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/soundgen/effects.hpp"
#include "tools/soundgen/wav_file.hpp"

int main(int argc, char** argv) {
    using namespace khana::soundgen;
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Effect& e : catalogue()) std::printf("%s\n", e.name.c_str());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: khana_soundgen OUT_DIR NAME... | --list\n");
        return 2;
    }
    const std::string dir = argv[1];
    int status = 0;
    for (int a = 2; a < argc; ++a) {
        const Effect* found = nullptr;
        for (const Effect& e : catalogue())
            if (e.name == argv[a]) found = &e;
        if (!found) {
            std::fprintf(stderr, "khana_soundgen: no sound called \"%s\"\n", argv[a]);
            status = 1;
            continue;
        }
        const std::string path = dir + "/" + found->name + ".wav";
        if (!writeWav(path, found->make().s, kRate)) {
            std::fprintf(stderr, "khana_soundgen: cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    return status;
}
