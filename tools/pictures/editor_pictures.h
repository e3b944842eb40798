#pragma once
// Every picture the editor loads from the plug-in's resources, by the file
// name it is looked up with. Those loaded at scale 1 come with a scale-2
// twin named "<name>@2x.png", which the UI kit draws at zoom 2.

#include <string>
#include <vector>

namespace zt1::pictures {

struct picture {
    std::string name;
    double scale;  // the scale factor the editor gives it: pixels per point
    std::vector<unsigned char> png;
};

// In file-name order; the same bytes on every run.
std::vector<picture> editor_pictures();

}  // namespace zt1::pictures
