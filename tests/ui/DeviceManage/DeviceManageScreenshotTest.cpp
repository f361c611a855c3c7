// The device management page and the import group tree over the demo
// world's devices, kept for a person to look at.
#include "ImportRelated/ImportFixture.h"

#include "DeviceManage/CDeviceManage.h"
#include "ImportRelated/CImportGroupWidget.h"
#include "Public/Table/CGroupTreeView.h"

#include <QItemSelectionModel>
#include <QSortFilterProxyModel>

#include <QTreeView>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class DeviceManageScreenshotTest : public ImportTest {
protected:
    const char* World() const override { return nullptr; }

    void StoreDemoDevices()
    {
        struct Demo {
            const char* name;
            const char* address;
            unsigned short port;
        };
        const Demo demo[] = {
            { "Lobby DVR", "127.0.0.2", 8000 },
            { "Warehouse encoder", "127.0.0.3", 8000 },
            { "Old dome", "127.0.0.4", 8000 },
            { "New camera", "127.0.0.6", 8000 },
        };
        for (const Demo& d : demo) {
            HDevice device = Devices()->CreateDeviceByIP(d.name, d.address, d.port, "admin",
                std::string(d.address) == "127.0.0.6" ? "418305" : "Demo12345", "");
            ASSERT_FALSE(device.Empty());
            device->Login();
            m_model->AddDevice(device);
            m_stored.push_back(device);
        }
        const HDevice kiosk = Devices()->CreateDeviceByDeviceID(
            "Remote kiosk", "ZV-IPC0100-2026T0004", 8000, "admin", "Demo12345", "");
        m_model->AddDevice(kiosk);
        // The recorder says an update is waiting.
        m_stored.front()->IsNeedUpdate();
    }

    std::vector<HDevice> m_stored;
};

TEST_F(DeviceManageScreenshotTest, ThePageShowsTheDemoDevices)
{
    StoreDemoDevices();
    CDeviceManage page;
    page.resize(817, 558);
    page.show();
    ASSERT_TRUE(WaitForUi([&page] { return page.Proxy()->rowCount() == 5; }));
    page.findChild<QAbstractItemView*>("m_pTreeView")
        ->selectionModel()
        ->select(page.Proxy()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCoreApplication::processEvents();
    Keep(ZelvioTest::Grab(page), "dm-page.png");
}

TEST_F(DeviceManageScreenshotTest, TheGroupTreeShowsTheImportedCameras)
{
    StoreDemoDevices();
    CImportGroupWidget tree;
    CImportListReporter report;
    tree.SetReporter(&report);
    CImportRule rule(report, CImportRule::ImportPage);
    rule.SetGroupView(&tree);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(rule.ImportDeviceToGroup(m_stored[i]));
    tree.resize(282, 563);
    tree.show();
    tree.SetAllExpand(true);
    QCoreApplication::processEvents();
    const QImage picture = ZelvioTest::Grab(tree);
    Keep(picture, "dm-group-tree.png");

    // The selected group's name is dark on its light band.
    auto* view = tree.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex current = view->selectionModel()->selectedIndexes().value(0, view->currentIndex());
    ASSERT_TRUE(current.isValid());
    const QRect row = view->visualRect(current).translated(view->viewport()->mapTo(&tree, QPoint(0, 0)));
    int dark = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x < row.left() + 150; ++x)
            dark += qGray(picture.pixel(x, y)) < 110;
    EXPECT_GT(dark, 40) << current.data().toString().toStdString() << ": the selected row's text is not dark";
}

}  // namespace
}  // namespace ZelvioTest
