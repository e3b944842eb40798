/*
 * Tests CControl's value clamping, normalisation, edit nesting, the default-value click and
 * tag-change notices. Listeners turn each callback into a string, so the exact order of calls can
 * be compared against a Calls vector. RecordingListener overrides every hook these tests use.
 * MinimalListener overrides only valueChanged, to show the remaining hooks can be left as they
 * are.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/ccontrol.h"

using namespace VSTGUI;

namespace {

struct RecordingListener : IControlListener {
    std::vector<std::string> calls;
    // std::to_string prints a float with six decimals, which is why expectations read like
    // "changed 50.000000".
    void valueChanged(CControl* c) override { calls.push_back("changed " + std::to_string(c->getValue())); }
    void controlBeginEdit(CControl*) override { calls.push_back("begin"); }
    void controlEndEdit(CControl*) override { calls.push_back("end"); }
    void controlTagWillChange(CControl* c) override { calls.push_back("will " + std::to_string(c->getTag())); }
    void controlTagDidChange(CControl* c) override { calls.push_back("did " + std::to_string(c->getTag())); }
};

// Only valueChanged: the other hooks keep their defaults.
struct MinimalListener : IControlListener {
    int changes = 0;
    void valueChanged(CControl*) override { ++changes; }
};

using Calls = std::vector<std::string>;

TEST(VstguiControl, SetValueFromCodeClampsAndTellsNobody)
{
    RecordingListener listener;
    auto control = owned(new CControl(CRect(0, 0, 10, 10), &listener, 7));
    EXPECT_EQ(control->getTag(), 7);
    control->setMin(0);
    control->setMax(200);
    control->setValue(150);
    EXPECT_EQ(control->getValue(), 150);
    // A value above max clamps to 200 and one below min clamps to 0.
    control->setValue(300);
    EXPECT_EQ(control->getValue(), 200);
    control->setValue(-5);
    EXPECT_EQ(control->getValue(), 0);
    // 0.25 of the range 0..200 gives 50.
    control->setValueNormalized(0.25f);
    EXPECT_EQ(control->getValue(), 50);
    EXPECT_EQ(control->getValueNormalized(), 0.25f);
    // None of the setters above notified the listener; the explicit valueChanged call is what
    // reaches it.
    EXPECT_TRUE(listener.calls.empty());
    control->valueChanged();
    EXPECT_EQ(listener.calls, Calls({"changed 50.000000"}));
}

TEST(VstguiControl, EmptyRangeAndBounce)
{
    auto control = owned(new CControl(CRect(0, 0, 10, 10)));
    control->setMin(3);
    control->setMax(3);
    control->setValue(3);
    // With min equal to max, the normalized value reads 0.
    EXPECT_EQ(control->getValueNormalized(), 0);
    control->setMax(10);
    control->setValue(8);
    // bounceValue pulls 8 back into the new range at 5 and reports it. A second call finds nothing
    // to change and returns false.
    control->setMax(5);
    EXPECT_TRUE(control->bounceValue());
    EXPECT_EQ(control->getValue(), 5);
    EXPECT_FALSE(control->bounceValue());
}

TEST(VstguiControl, EditsNestAndTheListenerHearsTheOutermostPair)
{
    RecordingListener listener;
    auto control = owned(new CControl(CRect(0, 0, 10, 10), &listener));
    control->endEdit();  // unpaired: ignored
    EXPECT_FALSE(control->isEditing());
    control->beginEdit();
    control->beginEdit();
    // The edit count nests. The listener hears only when it goes from 0 to 1 and from 1 to 0.
    EXPECT_EQ(control->getEditing(), 2);
    control->endEdit();
    EXPECT_TRUE(control->isEditing());
    control->endEdit();
    EXPECT_FALSE(control->isEditing());
    // Surplus endEdit calls leave the count at 0 without notifying anyone.
    control->endEdit();
    EXPECT_EQ(control->getEditing(), 0);
    EXPECT_EQ(listener.calls, Calls({"begin", "end"}));
}

TEST(VstguiControl, DefaultValueModifierClickResetsAsOneEdit)
{
    // The modifier is static and shared by every control, so it is saved and restored around the
    // test.
    const auto saved = CControl::kDefaultValueModifier;
    CControl::kDefaultValueModifier = kAlt;
    RecordingListener listener;
    auto control = owned(new CControl(CRect(0, 0, 10, 10), &listener));
    control->setMax(200);
    control->setDefaultValue(100);
    control->setValue(20);
    // Only the left button with exactly kAlt counts. No modifier, the right button, or an extra
    // Shift each return false and leave the value and the listener untouched.
    EXPECT_FALSE(control->checkDefaultValue(kLButton));
    EXPECT_FALSE(control->checkDefaultValue(kRButton | kAlt));
    EXPECT_FALSE(control->checkDefaultValue(kLButton | kAlt | kShift));
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(control->checkDefaultValue(kLButton | kAlt));
    EXPECT_EQ(control->getValue(), 100);
    // The reset reaches the listener wrapped in its own begin/end pair.
    EXPECT_EQ(listener.calls, Calls({"begin", "changed 100.000000", "end"}));
    CControl::kDefaultValueModifier = saved;
}

TEST(VstguiControl, TagChangesAreAnnouncedAndDefaultHooksDoNothing)
{
    RecordingListener listener;
    auto control = owned(new CControl(CRect(0, 0, 10, 10), &listener));
    // A control constructed without a tag reports -1.
    EXPECT_EQ(control->getTag(), -1);
    control->setTag(5);
    // "will" carries the old tag and "did" carries the new one.
    EXPECT_EQ(listener.calls, Calls({"will -1", "did 5"}));

    MinimalListener minimal;
    control->setListener(&minimal);
    control->setTag(6);
    control->beginEdit();
    control->valueChanged();
    control->endEdit();
    EXPECT_EQ(minimal.changes, 1);
    // The default controlModifierClicked returns 0.
    EXPECT_EQ(minimal.controlModifierClicked(control, kLButton), 0);
}

TEST(VstguiControl, DirtyWhileTheValueDiffersFromTheDrawnOne)
{
    auto control = owned(new CControl(CRect(0, 0, 10, 10)));
    EXPECT_FALSE(control->isDirty());
    // The value differs from the last drawn one, so the control is dirty. setDirty(false) records
    // the current value as the old value.
    control->setValue(0.7f);
    EXPECT_TRUE(control->isDirty());
    control->setDirty(false);
    EXPECT_FALSE(control->isDirty());
    EXPECT_EQ(control->getOldValue(), 0.7f);
}

}  // namespace
