#pragma once
// Every picture the editor loads from the plug-in's resources, by the file
// name it is looked up with.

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
