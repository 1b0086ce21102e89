/*
 * Returns the id kept in the file, or draws and stores a new one when the file yields no digits.
 */
#include "desktop/DeviceId.h"

#include <cstdint>
#include <fstream>
#include <random>

#include "engine/core/Files.h"
#include "game/app/Text.h"

namespace desktop {

std::string loadDeviceId(const std::filesystem::path& file) {
    std::string id;
    std::ifstream(file) >> id;
    if (veloria::isDigits(id)) return id;

    std::random_device entropy;
    id = std::to_string(std::uniform_int_distribution<std::int64_t>(100'000'000'000'000, 999'999'999'999'999)(entropy));
    // If the file cannot be created, the id is still returned but not kept.
    if (engine::createOwnerOnlyFile(file.string())) std::ofstream(file) << id << '\n';
    return id;
}

}  // namespace desktop
