#include <fmt/core.h>

#include "baker/Bake.h"
#include "baker/Files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: veloria_bake SOURCE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        // A changed baker may bake the same sources differently, so its own bytes are part of every recipe.
        const size_t baked = baker::bake(argv[1], argv[2], baker::readFile("/proc/self/exe"));
        if (baked > 0) fmt::print("Baked {} assets\n", baked);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veloria_bake: {}\n", error.what());
        return 1;
    }
}
