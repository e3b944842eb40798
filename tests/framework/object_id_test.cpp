/*
 * Checks that object_id hashes a name's exact bytes with 32-bit FNV-1a, that the named id
 * constants equal the ids of their spelled names and exist at compile time, and that
 * answer_interface hands out an object's pointer only for its own class name.
 */
#include <gtest/gtest.h>

#include "framework/iobject.h"
#include "framework/object_id.h"

using namespace zt1;

TEST(ObjectId, MatchesReferenceValues)
{
    struct Case {
        std::string name;
        std::uint32_t id;
    };
    // The empty name yields the offset basis 0x811c9dc5 unchanged, since no byte is mixed in.
    const Case cases[] = {
        {"", 0x811c9dc5u},           {"a", 0xe40c292cu},
        {"invalid_id", 0x6f12b008u}, {"ccomponent_v1", 0xfe1eea9fu},
        {"chost_v1", 0x87ffadc4u},   {"cparameter_v1", 0x123bd69bu},
        {"cview_v1", 0x8f2545cdu},   {"lut_exporter", 0xaabc8f0eu},
        {"\xff", 0x7a0b824eu},
    };
    for (const auto& c : cases) EXPECT_EQ(object_id(c.name).value(), c.id) << c.name;
}

TEST(ObjectId, ConstantsEqualTheirNamesAndAreCompileTime)
{
    // A static_assert only compiles if value() and the constant are constexpr.
    static_assert(invalid_id.value() == 0x6f12b008u);
    static_assert(lut_exporter_id.value() == 0xaabc8f0eu);
    EXPECT_EQ(ccomponent_v1_id, object_id(std::string("ccomponent_v1")));
    EXPECT_EQ(chost_v1_id, object_id("chost_v1"));
    EXPECT_EQ(cparameter_v1_id, object_id("cparameter_v1"));
    EXPECT_EQ(cview_v1_id, object_id("cview_v1"));
}

TEST(ObjectId, HashesNamesExactlyAsStored)
{
    EXPECT_NE(object_id("Angle"), object_id("angle"));
    EXPECT_NE(object_id("Angle"), object_id(" Angle"));
    // Each byte is xored in and then multiplied by 16777619 modulo 2^32; the embedded zero byte is
    // hashed too, so the length comes from the string, not a terminator.
    EXPECT_EQ(object_id(std::string("a\0b", 3)).value(),
              ((((0x811c9dc5u ^ 'a') * 16777619u) ^ 0u) * 16777619u ^ 'b') * 16777619u);
}

namespace {
struct sample : iobject {
    bool query_interface(std::string name, void** out) override
    {
        return answer_interface(this, object_id("sample"), name, out);
    }
};
}  // namespace

TEST(QueryInterface, AnswersOnlyTheOwnClassName)
{
    sample s;
    // Out starts as a non-null dummy so the checks see it overwritten: with the object's address
    // on a match, with nullptr on a mismatch.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_TRUE(s.query_interface("sample", &out));
    EXPECT_EQ(out, &s);
    out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(s.query_interface("iobject", &out));
    EXPECT_EQ(out, nullptr);
    // A null out pointer makes the call fail even for the own name.
    EXPECT_FALSE(s.query_interface("sample", nullptr));
    EXPECT_FALSE(s.query_interface("other", nullptr));
}
