#pragma once

#include "baker/Drawings.h"
#include "baker/Plan.h"

// The steps of a bake. Each reads one kind of source and adds the jobs that make its files to the plan.
namespace baker {

/// A picture file of its own, in every resolution. A step that draws in code needs only this and Drawings::picture.
void planPictureFile(Plan& plan, const std::string& origin, const Picture& picture);

void planPictures(Plan& plan, std::span<const Entry> sources, const Drawings& drawings);
void planMaps(Plan& plan, std::span<const Entry> sources, const Drawings& drawings);
void planSkeletons(Plan& plan, std::span<const Entry> sources, const Drawings& drawings);
/// Comes after planPictures, since it checks that every texture is made.
void planParticles(Plan& plan, std::span<const Entry> sources);
void planSounds(Plan& plan, std::span<const Entry> sources);
void planStores(Plan& plan, const Path& folder);

}  // namespace baker
