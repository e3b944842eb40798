#pragma once
// A contact sheet of the editor's pictures, to judge their look: the toolbar
// and the side panel put together as the editor lays them out, every icon
// as a button in each of its states, at interface scales 1 and 2, and every
// picture at its own pixels, all on the panel grey.

#include <vector>

#include "pictures/editor_pictures.h"

namespace zt1::pictures {

std::vector<unsigned char> contact_sheet_png(const std::vector<picture>& pictures);

}  // namespace zt1::pictures
