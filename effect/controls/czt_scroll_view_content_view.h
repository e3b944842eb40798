#pragma once
#include "platform/vstgui/crect.h"

namespace zt1 {

// What the zooming scroll view needs of its content.
class CZTScrollViewContentView {
public:
    virtual ~CZTScrollViewContentView() = default;
    // The content's natural size at zoom 1, with its origin at (0, 0).
    virtual VSTGUI::CRect getContentSize() const = 0;
    virtual void setDisplayTransform(bool on) = 0;
};

}  // namespace zt1
