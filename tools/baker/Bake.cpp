/*
 * Has each planner add its jobs to one plan, then carries the plan out. The art entries are loaded
 * once, since pictures, maps and skeletons draw on the same files and shared definitions.
 */
#include "baker/Bake.h"

#include "baker/Steps.h"

namespace baker {

size_t bake(const Path& sources, const Path& output, std::string_view salt) {
    // An empty plan would delete everything that was baked before.
    if (!is_directory(sources)) throw std::runtime_error(sources.string() + " is not a folder");
    const std::vector<Entry> art = loadSources(sources, ".svg");
    const Drawings drawings(art);

    Plan plan;
    planSounds(plan, loadSources(sources / "sounds", ".xml"));
    planPictures(plan, art, drawings);
    planMaps(plan, art, drawings);
    planSkeletons(plan, art, drawings);
    planParticles(plan, loadSources(sources / "particles", ".xml"));
    planStores(plan, sources / "stores");
    return plan.bake(output, salt);
}

}  // namespace baker
