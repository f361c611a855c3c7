// The Other page over the device stand-in: the tabs its first selection
// leaves, and the remote controls of the device type that has them.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/Dialogs/CRemoteControlSet.h"
#include "DeviceConfig/Pages/CDeviceOtherPage.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class DeviceOtherPageTest : public DeviceConfigTest {
protected:
    // The window over the device with only the Other row's page, that row
    // read when asked.
    std::unique_ptr<CDeviceConfig> Open(const std::string& id, const char* address, bool read = true)
    {
        const int user = LogIn(id, address);
        EXPECT_GE(user, 0);
        DeviceConfigPageList pages;
        pages.push_back({ CDeviceConfig::kRowOther, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceOtherPage>(context);
                             m_page = page.get();
                             return page;
                         } });
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        if (read)
            window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
        return window;
    }
    static QStringList Tabs(CDeviceConfig& window)
    {
        QStringList texts;
        const QTabWidget* tabs = window.Form().m_pTabWidgetOther;
        for (int tab = 0; tab < tabs->count(); ++tab)
            texts << tabs->tabText(tab);
        return texts;
    }
    static void SetDeviceType(const std::string& id, uint16_t type)
    {
        CORLINK_DEVICECFG_V40 record {};
        ASSERT_TRUE(CorlinkSim_GetConfig(id, CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        record.deviceType = type;
        ASSERT_TRUE(CorlinkSim_SetConfig(id, CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    }

    CDeviceOtherPage* m_page = nullptr;
};

}  // namespace

TEST_F(DeviceOtherPageTest, TheFirstSelectionReadsTheSerialPortsOnceAndLeavesTheTabsOfTheType)
{
    struct Case {
        const char* id;
        const char* address;
        QStringList tabs;
    };
    const Case cases[] = {
        { "rec", "127.0.0.41", { "Update and Control" } },
        // The small recorder lost its upgrade tab at the first load.
        { "small", "127.0.0.45", { "DST Settings" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CorlinkSim_ClearCallLog();
        std::unique_ptr<CDeviceConfig> window = Open(c.id, c.address);
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_GET_RS232CFG_V30), 1);
        EXPECT_EQ(Tabs(*window), c.tabs);
        EXPECT_FALSE(window->Form().m_pBtnSet->isVisibleTo(window->Form().m_pTabWidgetOther));
    }
}

TEST_F(DeviceOtherPageTest, ADeviceWithRemoteControlsOpensTheirDialogWithItsLogin)
{
    SetDeviceType("rec", CDeviceOtherPage::kTypeRemoteControl);
    std::unique_ptr<CDeviceConfig> window = Open("rec", "127.0.0.41");
    window->show();
    const Ui_DeviceWndConfig& ui = window->Form();
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.plabelRemoteSet, ui.plineRemoteSet,
                                                              ui.m_plabel_RemoteSet, ui.m_pBtnSet })
        EXPECT_TRUE(widget->isVisibleTo(ui.m_pTabWidgetOther)) << widget->objectName().toStdString();
    QString title;
    int user = -2;
    AnswerNextModal<CRemoteControlSet>([&](CRemoteControlSet* dialog) {
        title = dialog->GetTitle();
        user = dialog->UserId();
        dialog->reject();
    });
    ui.m_pBtnSet->click();
    EXPECT_EQ(title, "Remote Control Config");
    EXPECT_EQ(user, window->State().userId);
}

}  // namespace ZelvioTest
