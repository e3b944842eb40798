/*
 * Instantiates the image preview once for the lumivex_ui editor type.
 */
#include "effect/controls/czt_image_preview.h"

namespace zt1 {

template class CZTImagePreview<lumivex_ui>;

}  // namespace zt1
