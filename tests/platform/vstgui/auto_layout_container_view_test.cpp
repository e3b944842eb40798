#include <gtest/gtest.h>

#include "platform/vstgui/cauto_layout_container_view.h"
#include "platform/vstgui/cframe.h"
#include "tests/platform/vstgui/geometry_print.h"

using namespace VSTGUI;

namespace {

// Puts its children side by side from the right edge leftwards, 4 points apart.
class RightAlignedRow : public CAutoLayoutContainerView {
public:
    using CAutoLayoutContainerView::CAutoLayoutContainerView;
    int layouts = 0;
    void layoutViews() override
    {
        ++layouts;
        CCoord right = getWidth() - 10;
        for (std::uint32_t i = 0; i < getNbViews(); ++i) {
            CView* v = getView(i);
            CRect r = v->getViewSize();
            r.moveTo(right - r.getWidth(), (getHeight() - r.getHeight()) / 2);
            v->setViewSize(r);
            right = r.left - 4;
        }
    }
};

TEST(VstguiAutoLayout, LaysOutOnAttachResizeAndAddWhileAttached)
{
    auto frame = owned(new CFrame(CRect(0, 0, 300, 100)));
    auto* row = new RightAlignedRow(CRect(0, 0, 200, 40));
    auto* a = new CView(CRect(0, 0, 20, 20));
    row->addView(a);
    EXPECT_EQ(row->layouts, 0);  // not attached: nothing placed yet
    EXPECT_EQ(a->getViewSize(), CRect(0, 0, 20, 20));
    row->setViewSize(CRect(0, 0, 220, 40));
    EXPECT_EQ(row->layouts, 0);

    frame->addView(row);
    EXPECT_EQ(row->layouts, 1);
    EXPECT_EQ(a->getViewSize(), CRect(190, 10, 210, 30));

    auto* b = new CView(CRect(0, 0, 30, 10));
    row->addView(b);
    EXPECT_EQ(row->layouts, 2);
    EXPECT_EQ(b->getViewSize(), CRect(156, 15, 186, 25));
    auto* c = new CView(CRect(0, 0, 10, 10));
    row->addView(c, a);  // first in the row now
    EXPECT_EQ(row->layouts, 3);
    EXPECT_EQ(c->getViewSize(), CRect(200, 15, 210, 25));

    row->setViewSize(CRect(50, 0, 270, 40));  // moved only
    EXPECT_EQ(row->layouts, 3);
    row->setViewSize(CRect(50, 0, 250, 60));
    EXPECT_EQ(row->layouts, 4);
    EXPECT_EQ(c->getViewSize(), CRect(180, 25, 190, 35));

    row->removeView(b);  // leaves a gap until the next layout
    EXPECT_EQ(row->layouts, 4);
    EXPECT_FALSE(row->addView(a));  // a child already: no layout either
    EXPECT_EQ(row->layouts, 4);

    // Attached again after leaving: laid out again.
    SharedPointer<CView> keep = row;
    frame->removeView(row);
    frame->addView(shared(row).take());
    EXPECT_EQ(row->layouts, 5);
}

}  // namespace
