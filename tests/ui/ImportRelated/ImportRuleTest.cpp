/*
 * Checks how CImportRule turns a device into a group of the same name with a camera for each
 * channel, and what it reports when it cannot. Each test prepares devices and groups, runs the
 * import, and compares the reporter's texts with the groups left in the manager; some also count
 * operation log entries. The variant given to the rule selects the wording, and the reporter
 * collects it. The last test enters through the device page instead of calling the rule itself.
 */
#include "ImportFixture.h"

#include "DeviceManage/CDeviceManage.h"
#include "ImportRelated/CImportGroupWidget.h"
#include "Public/Table/CGroupTreeView.h"

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class ImportRuleTest : public ImportTest {};

TEST_F(ImportRuleTest, ADeviceGetsItsGroupAndCamerasOnceAndAReimportGivesTheNamesBack)
{
    const HDevice lobby = Stored("Lobby", "127.0.0.31");
    CImportGroupWidget tree;
    CImportListReporter report;
    CImportRule rule(report, CImportRule::ImportPage);
    // The view is optional: the other tests import without one. With it, the rule makes the new
    // group current and expands it.
    rule.SetGroupView(&tree);

    EXPECT_TRUE(rule.ImportDeviceToGroup(lobby));
    const HGroup group = Groups()->FindGroup("Lobby");
    ASSERT_FALSE(group.Empty());
    EXPECT_EQ(Names(group), CameraNames("Lobby_", 1, 8));
    EXPECT_EQ(report.Texts(), QStringList { "Import succeed!" });
    const QModelIndex row = m_groups->GetGroupIndex(group);
    EXPECT_EQ(tree.CurrentGroupViewIndex(), row);
    EXPECT_TRUE(tree.GroupView()->isExpanded(row));
    // One entry of type 100 for the group and one of type 103 for each of the 8 cameras. The
    // second import below makes nothing and must leave both counts unchanged.
    EXPECT_EQ(Logs(100), 1);
    EXPECT_EQ(Logs(103), 8);

    // Index 2 is the third camera. The second import finds its channel present, adds nothing and
    // sets the name back to "Lobby_Camera03".
    group->GetStream(2)->SetName("Mine");
    report.Clear();
    EXPECT_TRUE(rule.ImportDeviceToGroup(lobby));
    EXPECT_EQ(Names(group), CameraNames("Lobby_", 1, 8));
    EXPECT_EQ(report.Texts(), QStringList { "All channel(s) of this device are already existed in the group." });
    EXPECT_EQ(Logs(100), 1);
    EXPECT_EQ(Logs(103), 8);
}

// The limits are tested before every camera; what is made before stays.
TEST_F(ImportRuleTest, ALimitStopsTheImportAndListsTheChannelsLeft)
{
    struct Case {
        const char* name;
        int inGroup;  // cameras of the filler device in "Lobby" first
        int elsewhere;  // cameras in other groups
        size_t made;
        const char* limit;
        int firstLeft;
    };
    // First case: 60 + 4 = 64 fills the group, so channels 5 to 8 are left. Second case: 10 + 1014
    // = 1024 uses up the overall limit, so nothing is made although the group itself has room for
    // 54 more.
    const Case cases[] = {
        { "60 in the group", 60, 0, 4, "This group has maximum cameras.", 5 },
        { "1024 in all", 10, 1014, 0, "Already has maximum cameras.", 1 },
    };
    const HDevice lobby = Stored("Lobby", "127.0.0.31");
    const HDevice filler = Stored("Filler", "127.0.0.33");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropAllGroups();
        const HGroup group = Filled("Lobby", filler, c.inGroup);
        // Spreads the cameras over groups of at most 64: 1014 gives fifteen full groups and one of
        // 54. The same filler channels appear in each, so the overall limit counts cameras and not
        // distinct channels.
        for (int left = c.elsewhere, n = 0; left > 0; left -= 64, ++n)
            Filled("Other " + std::to_string(n), filler, std::min(left, 64));
        CImportListReporter report;
        CImportRule rule(report, CImportRule::ImportPage);
        EXPECT_FALSE(rule.ImportDeviceToGroup(lobby));
        EXPECT_EQ(Names(group).size(), size_t(c.inGroup) + c.made);
        // Channels that failed are listed as "Lobby: Camera05", with a colon, unlike the name
        // "Lobby_Camera05" that a finished camera gets.
        EXPECT_EQ(report.Texts(),
            QStringList { QStringLiteral("Import failed! %1 The failed channel(s) are:").arg(c.limit)
                + Lines(CameraNames("Lobby: ", c.firstLeft, 8)) });
    }
}

// Each caller says the group limit its own way; the batch prefixes it.
TEST_F(ImportRuleTest, AtTheGroupLimitNothingIsMadeAndEachVariantSaysItsText)
{
    const HDevice lobby = Stored("Lobby", "127.0.0.31");
    // The groups are made in the manager alone, without tree rows, because the limit depends on
    // the manager's count.
    for (int i = 0; i < CImportRule::kMaxGroups; ++i)
        ASSERT_FALSE(Groups()->CreateGroup("G" + std::to_string(i)).Empty());
    struct Case {
        CImportRule::Variant variant;
        const char* text;
    };
    const Case cases[] = {
        { CImportRule::ImportPage, "Group number already achieved maximum." },
        { CImportRule::DevicePage, "Import failed! Group number already achieved maximum." },
        { CImportRule::BatchAdd, "127.0.0.31: Group number already achieved maximum." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CImportListReporter report;
        // For the batch the rule's own text is the plain one; the part in front comes from the
        // reporter.
        if (c.variant == CImportRule::BatchAdd)
            report.SetPrefix("127.0.0.31: ");
        CImportRule rule(report, c.variant);
        EXPECT_FALSE(rule.ImportDeviceToGroup(lobby));
        EXPECT_EQ(report.Texts(), QStringList { c.text });
        EXPECT_TRUE(Groups()->FindGroup("Lobby").Empty());
    }
    // Creating the groups through the manager writes no entry of type 100, so any entry here would
    // come from a refused import.
    EXPECT_EQ(Logs(100), 0);
}

// The reason is the login's: a device that answered but refused the user
// name or password was reached, and says so.
TEST_F(ImportRuleTest, ADeviceThatCannotBeLoggedInGetsNoGroupAndTheLoginsReason)
{
    const struct {
        const char* name;
        const char* address;
        const char* password;
        const char* text;
    } cases[] = {
        { "Gone", "127.0.0.99", "Secret-1", "Import failed! Failed to connect to the device." },
        { "Refused", "127.0.0.31", "Wrong-9",
            "Import failed! (Username and password error. Please check the username or password.)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HDevice device = Stored(c.name, c.address, c.password);
        CImportListReporter report;
        CImportRule rule(report, CImportRule::ImportPage);
        EXPECT_FALSE(rule.ImportDeviceToGroup(device));
        EXPECT_EQ(report.Texts(), QStringList { c.text });
        // A failed login must not leave an empty group behind.
        EXPECT_TRUE(Groups()->FindGroup(c.name).Empty());
    }
}

TEST_F(ImportRuleTest, ThePageImportsSixteenIntoSixtyAndListsTwelve)
{
    const HDevice big = Stored("Big", "127.0.0.32");
    // The group bears the device's name, which makes it the target of the import. With 60 cameras
    // in it, 4 of the 16 channels fit and 5 to 16 are left.
    const HGroup group = Filled("Big", Stored("Filler", "127.0.0.33"), 60);
    CDeviceManage page;
    CImportListReporter report;
    page.SetReporter(&report);
    page.ImportDeviceToGroup(big->m_struDevice.LSH);
    EXPECT_EQ(Names(group).size(), 64u);
    EXPECT_EQ(report.Texts(),
        QStringList { "Import failed! This group has maximum cameras. The failed channel(s) are:"
            + Lines(CameraNames("Big: ", 5, 16)) });
    // Each listed channel brings one line break, so the count is the number of failed channels: 16
    // - 4 = 12.
    EXPECT_EQ(report.Texts().first().count(QLatin1Char('\n')), 12);
    // Only the cameras made by the import are logged; the 60 that Filled created directly are not.
    EXPECT_EQ(Logs(103), 4);
}

}  // namespace
}  // namespace ZelvioTest
