// The element kinds of capability documents and the list helpers under them.
#include "InfoMgr/CapabilitySet/CapabilityElement.h"

#include <gtest/gtest.h>

using namespace Zelvio;

namespace {

using Ints = std::vector<int32_t>;
using Words = std::vector<std::string>;

} // namespace

// Each constructor parses its text from front to back: the search for a later tag goes on from
// where the earlier one was found, so the order of the tags decides what is seen.
TEST(Capability, ElementsReadForwardOnly)
{
    struct Case {
        const char* label;
        const char* text;
        bool valid;
        // Compared for invalid cases too, because a half-found pair keeps the half that was read:
        // "only min" ends with min 3, max 0 and valid false.
        uint32_t min, max;
        bool hasDefault;
        uint32_t defaultValue;
    };
    // Validity depends on finding both tags, not on their content. "x" reads as 0 and " 7 px" as
    // 7, while -1 and 4294967296 do not fit uint32_t and become 0, all with valid still true.
    const Case minMax[] = {
        { "min max default", "<Min>1</Min><Max>9</Max><Default>4</Default>", true, 1, 9, true, 4 },
        { "no default", "<Min>1</Min><Max>9</Max>", true, 1, 9, false, 0 },
        // Max lies behind Min once Min is found.
        { "max before min", "<Max>9</Max><Min>1</Min>", false, 1, 0, false, 0 },
        { "only max", "<Max>9</Max><Default>4</Default>", false, 0, 9, false, 0 },
        { "only min", "<Min>3</Min>", false, 3, 0, false, 0 },
        { "default before max", "<Min>1</Min><Default>4</Default><Max>9</Max>", true, 1, 9, false, 0 },
        { "not a number", "<Min>x</Min><Max> 7 px</Max>", true, 0, 7, false, 0 },
        { "does not fit", "<Min>-1</Min><Max>4294967296</Max>", true, 0, 0, false, 0 },
        { "empty", "", false, 0, 0, false, 0 },
        { "not markup", "Min 1 Max 2", false, 0, 0, false, 0 },
    };
    for (const Case& c : minMax) {
        const MinMaxElement e(c.text);
        EXPECT_EQ(e.valid, c.valid) << c.label;
        EXPECT_EQ(e.min, c.min) << c.label;
        EXPECT_EQ(e.max, c.max) << c.label;
        EXPECT_EQ(e.hasDefault, c.hasDefault) << c.label;
        EXPECT_EQ(e.defaultValue, c.defaultValue) << c.label;
    }

    struct RangeCase {
        const char* label;
        const char* text;
        bool valid;
        Ints values;
        bool hasDefault;
    };
    // A default is reported only when it follows a range that gave values, so "empty range" has
    // none although a Default tag comes after it. Entities are decoded before the list is split
    // (&#49; becomes 1), and duplicates such as 0,1,1 are kept.
    const RangeCase ranges[] = {
        { "range default", "<Range>0,1,1</Range><Default>1</Default>", true, { 0, 1, 1 }, true },
        { "default before range", "<Default>1</Default><Range>2,3</Range>", true, { 2, 3 }, false },
        { "empty range", "<Range></Range><Default>1</Default>", false, {}, false },
        { "entities", "<Range>&#49;,2</Range>", true, { 1, 2 }, false },
        { "bad pieces", "<Range>a, 5x,-3</Range>", true, { 0, 5, -3 }, false },
    };
    for (const RangeCase& c : ranges) {
        const RangeElement e(c.text);
        EXPECT_EQ(e.valid, c.valid) << c.label;
        EXPECT_EQ(e.values, c.values) << c.label;
        EXPECT_EQ(e.hasDefault, c.hasDefault) << c.label;
    }

    // Both forms: the Min/Max one wins and the range is not touched.
    const MinMaxOrRangeElement both("<Min>1</Min><Max>5</Max><Range>7,8</Range>");
    EXPECT_TRUE(both.valid);
    EXPECT_TRUE(both.minMax.valid);
    EXPECT_FALSE(both.range.valid);
    EXPECT_TRUE(both.range.values.empty());
    const MinMaxOrRangeElement rangeOnly("<Range>7,8</Range>");
    EXPECT_TRUE(rangeOnly.valid);
    EXPECT_FALSE(rangeOnly.minMax.valid);
    EXPECT_EQ(rangeOnly.range.values, (Ints { 7, 8 }));
    // Max alone completes neither form, so the combined element is invalid as well.
    EXPECT_FALSE(MinMaxOrRangeElement("<Max>3</Max>").valid);

    // Leading blanks are skipped, the empty piece between two commas is dropped, and a piece ends
    // at its first inner blank, so "auto mode" gives "auto".
    const OptElement opt("on, off,,auto mode");
    EXPECT_TRUE(opt.valid);
    EXPECT_EQ(opt.options, (Words { "on", "off", "auto" }));
    EXPECT_FALSE(OptElement("").valid);
    EXPECT_FALSE(OptElement(",,").valid);
}

TEST(Capability, ElementsSetValueAndParseOnlyAdd)
{
    // A pair of two zeros counts as not set; a max of 8 is enough to make the element valid.
    MinMaxElement zero("");
    zero.SetValue(0, 0);
    EXPECT_FALSE(zero.valid);
    zero.SetValue(0, 8);
    EXPECT_TRUE(zero.valid);
    zero.SetValue(0, 0);  // never set back
    EXPECT_TRUE(zero.valid);

    RangeElement range("");
    range.SetValue({});
    EXPECT_FALSE(range.valid);
    range.SetValue({ 4 });
    EXPECT_TRUE(range.valid);

    // An absent element leaves what an earlier parse gave.
    MinMaxElement kept("<Min>2</Min><Max>3</Max>");
    // Parse may run again on a filled element without clearing it, so code that needs a clean
    // result has to start from a new element.
    kept.Parse("<Other/>");
    EXPECT_TRUE(kept.valid);
    EXPECT_EQ(kept.max, 3u);
}

TEST(Capability, ElementsSplitAndJoinLists)
{
    // Empty pieces vanish but unreadable ones stay as 0, so "x,8" still gives two entries.
    // 99999999999 is too large for int32_t and becomes 0, while the lowest int32_t value is read
    // exactly.
    const std::pair<const char*, Ints> numbers[] = {
        { "1,2,,3,", { 1, 2, 3 } },
        { ",5", { 5 } },
        { "", {} },
        { " 7", { 7 } },
        { "x,8", { 0, 8 } },
        { "99999999999,-2147483648", { 0, INT32_MIN } },
    };
    for (const auto& [text, expected] : numbers) {
        Ints list { 42 };  // replaced, never appended to
        StringToArray<int32_t>(list, text, ',');
        EXPECT_EQ(list, expected) << text;
    }
    // A piece holding one blank is not empty, so it is kept and then converts to an empty string;
    // a trailing comma adds nothing.
    const std::pair<const char*, Words> texts[] = {
        { "a b", { "a" } },
        { " ", { "" } },
        { "x, y,", { "x", "y" } },
    };
    for (const auto& [text, expected] : texts) {
        Words list;
        StringToArray<std::string>(list, text, ',');
        EXPECT_EQ(list, expected) << text;
    }
    EXPECT_EQ(ConvertFromString<std::string>("  first second"), "first");

    // The old content shows that the target is replaced, which matters most for the empty list: it
    // has to give "" and not leave "7" standing.
    std::string joined = "stale";
    ArrayToString<int32_t>(joined, { 1, 2, 3 }, ',');
    EXPECT_EQ(joined, "1,2,3");
    ArrayToString<int32_t>(joined, { 7 }, ',');
    EXPECT_EQ(joined, "7");
    ArrayToString<int32_t>(joined, {}, ',');
    EXPECT_EQ(joined, "");
    ArrayToString<std::string>(joined, { "a", "b" }, ',');
    EXPECT_EQ(joined, "a,b");

    // The client's own stored lists skip what is not a whole number instead.
    std::vector<int> stored;
    // "8x" is dropped here, whereas the range case above reads "5x" as 5.
    StringToWholeNumbers(stored, "8x,9,abc,4", ',');
    EXPECT_EQ(stored, (std::vector<int> { 9, 4 }));
}
