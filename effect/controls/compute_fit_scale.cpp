/*
 * Computes the aspect-preserving fit scale, returning 0 for empty or invalid sizes.
 */
#include "effect/controls/compute_fit_scale.h"

#include <algorithm>

namespace zt1 {

double computeFitScale(double w, double h, double W, double H)
{
    if (!(w > 0) || !(h > 0) || !(W > 0) || !(H > 0)) return 0;
    return std::min(W / w, H / h);
}

}  // namespace zt1
