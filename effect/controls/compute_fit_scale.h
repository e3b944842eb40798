#pragma once

namespace zt1 {

// The largest scale at which content of w x h fits a view of W x H with its
// aspect kept: min(W / w, H / h). 0 when either size is empty (or not a
// number), so that callers fit nothing to it instead of an infinite scale.
double computeFitScale(double w, double h, double W, double H);

}  // namespace zt1
