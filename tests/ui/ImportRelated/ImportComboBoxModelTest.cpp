// The import page's device chooser: "All" over the device list, one row
// below its source row, in step with the list.
#include "ImportView/ImportViewFixture.h"

#include "ImportRelated/CImportComboBoxModel.h"

#include <gtest/gtest.h>

namespace {

// Reads each row's display text through the model interface, so one comparison checks the number,
// order and text of the rows together.
QStringList Rows(const CImportComboBoxModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

class ImportComboBoxModelTest : public ZelvioTest::ImportViewTest {};

}  // namespace

TEST_F(ImportComboBoxModelTest, AllAloneWithoutDevicesAndNoSourceRefused)
{
    CImportComboBoxModel model;
    EXPECT_EQ(Rows(model), QStringList { "All" });
    EXPECT_FALSE(model.LoadDeviceModel(nullptr));
    ASSERT_TRUE(model.LoadDeviceModel(&Devices()));
    EXPECT_EQ(Rows(model), QStringList { "All" });
}

TEST_F(ImportComboBoxModelTest, FollowsTheDeviceListOnceEvenWhenLoadedTwice)
{
    // name[1] is the digit of the name, so "D3" gets an address ending in 3 and no two devices
    // share one.
    for (const char* name : { "D0", "D1", "D2", "D3", "D4" })
        Stored(name, std::string("10.1.0.") + name[1], false);
    CImportComboBoxModel model;
    ASSERT_TRUE(model.LoadDeviceModel(&Devices()));
    // The second load must not hook the source up twice; otherwise the single insertion below
    // could show D5 two times.
    ASSERT_TRUE(model.LoadDeviceModel(&Devices()));
    EXPECT_EQ(Rows(model), (QStringList { "All", "D0", "D1", "D2", "D3", "D4" }));

    auto added = Stored("D5", "10.1.0.5", false);
    ASSERT_TRUE(Devices().AddDevice(added));
    EXPECT_EQ(Rows(model), (QStringList { "All", "D0", "D1", "D2", "D3", "D4", "D5" }));

    // Source row 3 is D3, which the chooser shows at row 4 because "All" takes row 0.
    ASSERT_TRUE(Devices().RemoveDevice(3));
    EXPECT_EQ(Rows(model), (QStringList { "All", "D0", "D1", "D2", "D4", "D5" }));

    Devices().setData(Devices().index(1, 0), QStringLiteral("Renamed"));
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Renamed"));
    // Column 1 of source row 2 belongs to D2. Writing it must leave the chooser's texts alone,
    // since they follow column 0.
    Devices().setData(Devices().index(2, 1), QStringLiteral("10.9.9.9"));
    EXPECT_EQ(Rows(model), (QStringList { "All", "D0", "Renamed", "D2", "D4", "D5" }));
}
