// Capability answers are device input: broken, huge, deeply nested,
// entity-laden and DTD-bearing variants of the fixture documents must parse
// without a crash, a leak or a hang, and never expand an entity of a DTD.
#include "InfoMgr/CapabilitySet/AlarmAbility.h"
#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"
#include "InfoMgr/CapabilitySet/BasicCapability.h"
#include "InfoMgr/CapabilitySet/CameraPara.h"
#include "InfoMgr/CapabilitySet/CurrentCompressInfo.h"
#include "InfoMgr/CapabilitySet/DynChannelAbility.h"
#include "InfoMgr/CapabilitySet/JpegCaptureAbility.h"
#include "InfoMgr/CapabilitySet/NetAppAbility.h"
#include "InfoMgr/CapabilitySet/NetworkSetting.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "InfoMgr/CapabilitySet/VideoPicAbility.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Zelvio;

namespace {

struct Target {
    const char* fixture;  // in tests/fixtures/capability
    const char* root;
    std::function<bool(const std::string&)> parse;  // the record's valid flag
};

template <typename Record> std::function<bool(const std::string&)> Parser()
{
    return [](const std::string& text) { return Record(text).valid; };
}

std::vector<Target> Targets()
{
    return {
        { "BasicCapability.xml", "BasicCapability", Parser<BasicCapability>() },
        { "CameraPara.xml", "CAMERAPARA", Parser<CameraPara>() },
        { "AlarmAbility.xml", "AlarmAbility", Parser<AlarmAbility>() },
        { "RAID.xml", "RAID", Parser<RAID>() },
        { "DynChannelAbility.xml", "DynChannelAbility", Parser<DynChannelAbility>() },
        { "AudioVideoCompressInfo.xml", "AudioVideoCompressInfo", Parser<AudioVideoCompressInfo>() },
        { "CurrentCompressInfo.xml", "CurrentCompressInfo", Parser<CurrentCompressInfo>() },
        { "JpegCaptureAbility.xml", "JpegCaptureAbility", Parser<JpegCaptureAbility>() },
        { "NetworkSetting.xml", "NetworkSetting", Parser<NetworkSetting>() },
        { "NetAppAbility.xml", "NetAppAbility", Parser<NetAppAbility>() },
        { "VideoPicAbility.xml", "VideoPicAbility", Parser<VideoPicAbility>() },
    };
}

std::string Fixture(const char* name)
{
    return ZelvioTest::ReadFile(std::filesystem::path(ZELVIO_FIXTURE_DIR) / "capability" / name);
}

// Walks every element (up to a bound) through the kit's operations, checking
// that inner markup is always a piece of the source text.
void Walk(const std::string& text, size_t bound, bool checkVerbatim)
{
    CMarkup document(text);
    size_t visited = 0;
    size_t depth = 0;
    while (visited < bound) {
        if (document.FindElem()) {
            ++visited;
            const std::string content = document.x_GetElemContent();
            if (checkVerbatim) {
                EXPECT_NE(text.find(content), std::string::npos);
            }
            document.x_GetData();
            document.x_GetAttrib("opt");
            if (document.IntoElem())
                ++depth;
        } else if (depth > 0 && document.OutOfElem()) {
            --depth;
        } else {
            break;
        }
    }
}

// The text with insert (and, when fill is not 0, that many filler bytes and
// then tail) right after the root's start tag, built in one allocation.
std::string AfterRoot(const std::string& text, const char* root, const std::string& insert, size_t fill = 0,
                      const std::string& tail = std::string())
{
    const size_t start = text.find(std::string("<") + root);
    const size_t end = start == std::string::npos ? std::string::npos : text.find('>', start);
    const size_t at = end == std::string::npos ? 0 : end + 1;
    std::string result;
    result.reserve(text.size() + insert.size() + fill + tail.size());
    result.append(text, 0, at).append(insert).append(fill, 'x').append(tail).append(text, at, std::string::npos);
    return result;
}

} // namespace

TEST(Capability, FuzzedDocumentsParseSafely)
{
    std::mt19937 random(20261217u);
    const auto pick = [&random](size_t bound) { return bound == 0 ? size_t(0) : size_t(random() % bound); };
    const char kBytes[] = "<>/&;\"'=!?[]- \n\x00\x7f\xff";

    std::string open;
    std::string close;
    for (int i = 0; i < 100000; ++i) {
        open += "<Range>";
        close += "</Range>";
    }
    size_t huge = 0;
    for (const Target& target : Targets()) {
        SCOPED_TRACE(target.fixture);
        const std::string fixture = Fixture(target.fixture);
        ASSERT_FALSE(fixture.empty());
        ASSERT_TRUE(target.parse(fixture));  // the fixture itself is a good answer

        std::vector<std::string> variants;
        for (int i = 0; i < 40; ++i)
            variants.push_back(fixture.substr(0, pick(fixture.size())));
        for (int i = 0; i < 40; ++i) {
            std::string flipped = fixture;
            for (size_t n = 1 + pick(8); n > 0; --n) {
                const size_t at = pick(flipped.size());
                flipped[at] = (random() & 1) ? kBytes[pick(sizeof kBytes - 1)] : char(random() & 0xff);
            }
            variants.push_back(flipped);
        }
        for (int i = 0; i < 10; ++i) {
            std::string laden = fixture;
            const size_t at = laden.find('>', pick(laden.size()));
            if (at != std::string::npos)
                laden.insert(at + 1, "&amp;&lt;&#49;&#x32;&unknown;&#0;&#99999999;&#x110000;&");
            variants.push_back(laden);
        }
        const std::string dtd = std::string("<!DOCTYPE ") + target.root
            + " [<!ENTITY e \"<Range>1</Range>\"><!ENTITY x SYSTEM \"file:///etc/passwd\">"
              "<!ENTITY a \"&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
        variants.push_back(dtd + fixture.substr(fixture.find('<', 1)));
        variants.push_back(AfterRoot(dtd + fixture.substr(fixture.find('<', 1)), target.root, "&b;&x;"));
        // Deep nesting, closed and left open.
        variants.push_back(AfterRoot(fixture, target.root, open + close));
        variants.push_back(AfterRoot(fixture, target.root, open));

        for (const std::string& variant : variants) {
            target.parse(variant);
            const bool small = variant.size() < 100000;
            Walk(variant, small ? 400 : 4, small);
        }

        // 30 MiB, every other fixture padded inside a comment (which changes
        // nothing) or with a huge element left open (which hides the rest).
        const size_t filler = 30u << 20;
        if (huge++ % 2 == 0)
            EXPECT_TRUE(target.parse(AfterRoot(fixture, target.root, "<!--", filler, "-->")));
        else
            EXPECT_FALSE(target.parse(AfterRoot(fixture, target.root, "<Filler>", filler)));
    }
}

TEST(Capability, FuzzEntitiesOfADocumentTypeStayUnexpanded)
{
    const std::string doctype = "<!DOCTYPE DynChannelAbility [<!ENTITY e \"5\"><!ENTITY o \"PoE\">"
                                "<!ENTITY x SYSTEM \"file:///etc/hostname\">]>";
    CMarkup document(doctype + "<DynChannelAbility><channelNO>&e;</channelNO><v a=\"&o;&amp;\">&x;&lt;</v>"
                               "</DynChannelAbility>");
    ASSERT_TRUE(document.FindElem("DynChannelAbility"));
    document.IntoElem();
    ASSERT_TRUE(document.FindElem("channelNO"));
    EXPECT_EQ(document.x_GetData(), "&e;");
    ASSERT_TRUE(document.FindElem("v"));
    EXPECT_EQ(document.x_GetAttrib("a"), "&o;&");
    EXPECT_EQ(document.x_GetData(), "&x;<");
    EXPECT_EQ(document.x_GetElemContent(), "&x;&lt;");

    const DynChannelAbility ability(doctype + "<DynChannelAbility><channelNO>&e;</channelNO><chanNICConfig>"
                                              "<NICType opt=\"&o;\"/></chanNICConfig></DynChannelAbility>");
    EXPECT_TRUE(ability.valid);
    EXPECT_EQ(ability.channelNO, 0);  // "&e;" is no number
    EXPECT_EQ(ability.chanNICConfig.NICType.options, (std::vector<std::string> { "&o;" }));
}

// Hostile values where the documents hold numbers (counts of 2^31, negative
// sizes, numbers beyond 64 bits) and lists of 100,000 entries: every parser
// copes, and a list is never longer than the document.
TEST(Capability, HostileNumbersAndHugeListsParseSafely)
{
    const char* const values[] = { "2147483648", "2147483647", "-1", "-2147483649", "4294967296",
                                   "99999999999999999999999", "1e308", "0x7fffffff", " 12 ", "" };
    for (const Target& target : Targets()) {
        SCOPED_TRACE(target.fixture);
        const std::string fixture = Fixture(target.fixture);
        for (const char* value : values) {
            SCOPED_TRACE(value);
            // Every element whose text is a number gets the hostile value.
            std::string hostile;
            hostile.reserve(fixture.size() * 2);
            size_t at = 0;
            while (at < fixture.size()) {
                const size_t close = fixture.find('>', at);
                if (close == std::string::npos) {
                    hostile.append(fixture, at, std::string::npos);
                    break;
                }
                hostile.append(fixture, at, close + 1 - at);
                const size_t next = fixture.find('<', close);
                const std::string text = fixture.substr(close + 1, next - close - 1);
                if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
                    hostile += value;
                    at = next;
                } else {
                    at = close + 1;
                }
            }
            target.parse(hostile);
            Walk(hostile, 400, false);
        }
        // The root's first child 100,000 times over.
        const size_t first = fixture.find('<', fixture.find('>', fixture.find(std::string("<") + target.root)) + 1);
        const std::string name = fixture.substr(first + 1, fixture.find_first_of(" />", first + 1) - first - 1);
        const size_t closing = fixture.find("</" + name + ">", first);
        const size_t last = closing == std::string::npos ? fixture.find('>', first) : closing + name.size() + 2;
        const std::string child = fixture.substr(first, last + 1 - first);
        std::string many;
        many.reserve(child.size() * 100000);
        for (int i = 0; i < 100000; ++i)
            many += child;
        target.parse(AfterRoot(fixture, target.root, many));
    }
}
