// Writes the seeds of the link's fuzz targets, as the fixture writers make them, into the corpus:
//   fuzz_seeds <the source tree's fuzz folder>
// Run it again when a fixture writer or a session of the targets changes, and commit what it wrote.

#include "fuzz/LinkTargets.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argcP, char** argvP)
{
    if (argcP != 2) {
        std::cerr << "usage: fuzz_seeds <fuzz folder>\n";
        return 2;
    }
    for (const Halvex::Fuzz::Seed& seed : Halvex::Fuzz::linkSeeds()) {
        const std::filesystem::path folder = std::filesystem::path(argvP[1]) / "corpus" / seed.target;
        std::filesystem::create_directories(folder);
        std::ofstream file(folder / seed.name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()),
                   static_cast<std::streamsize>(seed.bytes.size()));
        if (!file) {
            std::cerr << "cannot write " << (folder / seed.name) << "\n";
            return 1;
        }
        std::cout << (folder / seed.name).string() << ": " << seed.bytes.size() << " bytes\n";
    }
    return 0;
}
