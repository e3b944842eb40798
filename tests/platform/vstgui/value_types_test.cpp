/*
 * Checks the reference counting that CBaseObject and SharedPointer share, where a new object
 * starts with one reference and the last forget deletes it. It also checks the geometry of CRect
 * and how CButtonState splits into button and modifier bits. Tracked counts its own destruction in
 * an int the caller owns, so each test can see exactly when deletion happens.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cbutton_state.h"
#include "platform/vstgui/crect.h"
#include "platform/vstgui/shared_pointer.h"

using namespace VSTGUI;

namespace {

// Deletion counter: the destructor increments the caller's int, which must outlive the object.
struct Tracked : CBaseObject {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};
struct Derived : Tracked {
    using Tracked::Tracked;
};

TEST(VstguiBaseObject, LastForgetDeletesAndSharedPointersCountReferences)
{
    int deaths = 0;
    auto* raw = new Tracked(&deaths);
    EXPECT_EQ(raw->getNbReference(), 1);
    {
        // A SharedPointer built from a raw pointer adds a reference and copying adds one more.
        // Moving transfers the reference, so the count goes 1, 2, 3 and stays 3 after the move.
        SharedPointer<Tracked> a(raw);  // remembers
        EXPECT_EQ(raw->getNbReference(), 2);
        SharedPointer<Tracked> b = a;
        SharedPointer<Tracked> c = std::move(b);
        EXPECT_EQ(b.get(), nullptr);
        EXPECT_EQ(raw->getNbReference(), 3);
        // Clearing c and then leaving the scope bring the count back to 1, the original reference,
        // so nothing dies until forget.
        c = nullptr;
        EXPECT_EQ(raw->getNbReference(), 2);
    }
    EXPECT_EQ(deaths, 0);
    raw->forget();
    EXPECT_EQ(deaths, 1);
}

TEST(VstguiBaseObject, MakeOwnedAndOwnedAdoptTheFirstReference)
{
    int deaths = 0;
    {
        // makeOwned and owned take over the first reference instead of adding one, so the count
        // stays 1.
        auto p = makeOwned<Derived>(&deaths);
        EXPECT_EQ(p->getNbReference(), 1);
        SharedPointer<Tracked> base = p;  // converting copy
        EXPECT_EQ(p->getNbReference(), 2);
        EXPECT_NE(base.cast<Derived>(), nullptr);
        auto q = owned(new Tracked(&deaths));
        EXPECT_EQ(q->getNbReference(), 1);
        // The old Tracked loses its only reference and dies, and p's object gains one, for 3 in
        // all. Leaving the scope releases all three, which brings the second death.
        q = p.get();  // assigning from a raw pointer remembers it
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(p->getNbReference(), 3);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(VstguiBaseObject, SelfAssignmentKeepsTheObject)
{
    int deaths = 0;
    auto p = makeOwned<Tracked>(&deaths);
    auto& same = p;
    // Copying or moving to itself must keep the count at 1 rather than release the object.
    p = same;
    p = std::move(same);
    EXPECT_EQ(deaths, 0);
    ASSERT_NE(p.get(), nullptr);
    EXPECT_EQ(p->getNbReference(), 1);
}

TEST(VstguiBaseObject, NotifyAnswersUnknownByDefault)
{
    int deaths = 0;
    auto p = makeOwned<Tracked>(&deaths);
    EXPECT_EQ(p->notify(nullptr, "anything"), kMessageUnknown);
}

TEST(VstguiValueTypes, RectOperations)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.getWidth(), 20);
    EXPECT_EQ(r.getHeight(), 40);
    EXPECT_TRUE(r.pointInside({10, 20}));
    // Right and bottom edges are exclusive, so 30 and 60 lie just outside.
    EXPECT_FALSE(r.pointInside({30, 20}));  // right edge is outside
    EXPECT_FALSE(r.pointInside({10, 60}));
    EXPECT_EQ(CRect(r).offset(5, -5), CRect(15, 15, 35, 55));
    EXPECT_EQ(CRect(r).moveTo(0, 0), CRect(0, 0, 20, 40));
    EXPECT_EQ(CRect(r).inset(2, 3), CRect(12, 23, 28, 57));
    // bound intersects, and disjoint rectangles leave an empty one; unite with an empty rectangle
    // just gives the other.
    EXPECT_EQ(CRect(r).bound(CRect(0, 0, 15, 25)), CRect(10, 20, 15, 25));
    EXPECT_TRUE(CRect(r).bound(CRect(100, 100, 120, 120)).isEmpty());
    EXPECT_EQ(CRect(r).unite(CRect(0, 0, 5, 5)), CRect(0, 0, 30, 60));
    EXPECT_EQ(CRect().unite(r), r);
    // makeIntegral rounds outward: left and top go down, right and bottom go up.
    EXPECT_EQ(CRect(0.4, 0.6, 9.2, 9.8).makeIntegral(), CRect(0, 0, 10, 10));
    EXPECT_TRUE(r.rectOverlap(CRect(29, 59, 40, 70)));
    EXPECT_FALSE(r.rectOverlap(CRect(30, 20, 40, 70)));
    // normalize swaps reversed coordinates so left and top are the smaller ones.
    EXPECT_EQ(CRect(30, 60, 10, 20).normalize(), r);
}

TEST(VstguiValueTypes, ButtonStateBits)
{
    EXPECT_EQ(kAlt, 64);
    CButtonState s(kLButton | kShift | kAlt);
    EXPECT_TRUE(s.isLeftButton());
    EXPECT_FALSE(s.isRightButton());
    // getButtonState keeps only the button bits and getModifierState only the modifiers, so one
    // value splits into two.
    EXPECT_EQ(s.getButtonState(), kLButton);
    EXPECT_EQ(s.getModifierState(), kShift | kAlt);
    EXPECT_FALSE(CButtonState(kRButton | kControl).isLeftButton());
    EXPECT_TRUE(CButtonState(kLButton | kDoubleClick).isDoubleClick());
}

}  // namespace
