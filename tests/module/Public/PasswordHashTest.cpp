#include "Public/CPasswordHash.h"

#include <gtest/gtest.h>

using namespace Zelvio;

namespace {

class PasswordHash : public ::testing::Test {
protected:
    // The least cost allowed, so that the tests stay fast.
    void SetUp() override { CPasswordHash::SetLimits(0, 0); }
    void TearDown() override { CPasswordHash::ResetLimits(); }
};

}  // namespace

TEST_F(PasswordHash, SaltedHashesVerifyOnlyTheirPassword)
{
    std::string first = CPasswordHash::Hash("s3cret'");
    std::string second = CPasswordHash::Hash("s3cret'");
    ASSERT_TRUE(CPasswordHash::IsHash(first));
    EXPECT_NE(first, second);  // salted
    EXPECT_EQ(first.find("s3cret"), std::string::npos);
    EXPECT_LT(first.size(), CPasswordHash::kStoredSize);
    EXPECT_EQ(CPasswordHash::Verify(first, "s3cret'"), CPasswordHash::Match);
    EXPECT_EQ(CPasswordHash::Verify(second, "s3cret'"), CPasswordHash::Match);
    for (const char* wrong : {"s3cret", "s3cret''", "", "S3CRET'"})
        EXPECT_EQ(CPasswordHash::Verify(first, wrong), CPasswordHash::Mismatch) << wrong;
    std::string empty = CPasswordHash::Hash("");
    EXPECT_EQ(CPasswordHash::Verify(empty, ""), CPasswordHash::Match);
    EXPECT_EQ(CPasswordHash::Verify(empty, "x"), CPasswordHash::Mismatch);
}

TEST_F(PasswordHash, OnlyTheFirst64BytesCount)
{
    const std::string base(64, 'p');
    std::string stored = CPasswordHash::Hash(base + "tail");
    EXPECT_EQ(CPasswordHash::Verify(stored, base), CPasswordHash::Match);
    EXPECT_EQ(CPasswordHash::Verify(stored, base + "other"), CPasswordHash::Match);
    EXPECT_EQ(CPasswordHash::Verify(stored, base.substr(1)), CPasswordHash::Mismatch);
    // Cut at a character boundary, as the records cut it.
    const std::string wide = std::string(63, 'p') + "\xc3\xa9";
    EXPECT_EQ(CPasswordHash::Significant(wide), std::string(63, 'p'));
}

TEST_F(PasswordHash, PlainValuesAndHashesOfOtherLimitsAskForANewHash)
{
    struct Case {
        std::string stored;
        std::string password;
        CPasswordHash::Result result;
    } cases[] = {
        {"12345", "12345", CPasswordHash::MatchNeedsRehash},
        {"12345", "1234", CPasswordHash::Mismatch},
        {std::string(70, 'a'), std::string(64, 'a'), CPasswordHash::MatchNeedsRehash},
        {"", "", CPasswordHash::MatchNeedsRehash},
        {"", "x", CPasswordHash::Mismatch},
        // Looks like a hash but is none: compared as a plain value.
        {"$argon2id$broken", "$argon2id$broken", CPasswordHash::MatchNeedsRehash},
        {"$argon2id$broken", "broken", CPasswordHash::Mismatch},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPasswordHash::Verify(c.stored, c.password), c.result) << c.stored;
    EXPECT_FALSE(CPasswordHash::IsHash("$argon2id$broken"));
    EXPECT_FALSE(CPasswordHash::IsHash("12345"));

    std::string old = CPasswordHash::Hash("pw");
    CPasswordHash::SetLimits(2, 0);
    EXPECT_TRUE(CPasswordHash::IsHash(old));
    EXPECT_EQ(CPasswordHash::Verify(old, "pw"), CPasswordHash::MatchNeedsRehash);
    EXPECT_EQ(CPasswordHash::Verify(old, "pq"), CPasswordHash::Mismatch);
}

TEST_F(PasswordHash, HashesOfFarGreaterCostThanThisClientWritesNeverMatch)
{
    // The interactive cost with its margin: 8 passes still match, 9 do not.
    CPasswordHash::SetLimits(8, 0);
    const std::string edge = CPasswordHash::Hash("pw");
    CPasswordHash::SetLimits(9, 0);
    const std::string beyond = CPasswordHash::Hash("pw");
    CPasswordHash::SetLimits(0, 0);
    EXPECT_EQ(CPasswordHash::Verify(edge, "pw"), CPasswordHash::MatchNeedsRehash);
    EXPECT_EQ(CPasswordHash::Verify(beyond, "pw"), CPasswordHash::Mismatch);

    // Doctored costs are refused before anything is computed; they stay
    // hashes, never compared as plain values.
    const std::string tail = edge.substr(edge.find('$', edge.find("p=")));
    for (const char* cost :
        { "m=8,t=4294967295,p=1", "m=4194304,t=1,p=1", "m=1048576,t=1,p=1", "m=64,t=1,p=8" }) {
        const std::string stored = std::string("$argon2id$v=19$") + cost + tail;
        EXPECT_TRUE(CPasswordHash::IsHash(stored)) << stored;
        EXPECT_EQ(CPasswordHash::Verify(stored, "pw"), CPasswordHash::Mismatch) << stored;
        EXPECT_EQ(CPasswordHash::Verify(stored, stored), CPasswordHash::Mismatch) << stored;
    }
}
