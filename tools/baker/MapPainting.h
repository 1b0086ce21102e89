#pragma once

#include "baker/Roads.h"

namespace baker {

/// The SVG of a <painting>, with the paths of the road defined and its <along>, <strew> and <on> carried out.
/// `sites` are the places off the road where something stands.
std::string paintMap(const Entry& painting, const Roads& roads, const std::vector<Spot>& sites);

}  // namespace baker
