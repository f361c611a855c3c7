// The first-run guide: which button leads on from each page, as devices,
// groups and cameras come and go.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "Guide/CGuideDialog.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/DeviceModel.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace ZelvioTest;

namespace {

class GuideDialogTest : public LiveViewTest {
protected:
    // The order matters: the group goes and root logs in before the models are refilled, and the
    // guide is built on the refilled models, so its first state shows no group.
    void SetUp() override
    {
        LiveViewTest::SetUp();
        // The fixture's own group goes: the guide starts from nothing.
        Zelvio::CGroupMgr::Instance()->Delete(m_group);
        // Drops the fixture's own handle to the group that was just deleted.
        m_group = Zelvio::CHandle<Zelvio::CGroup>();
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        CModelManager::Instance()->Refill();
        m_guide = std::make_unique<CGuideDialog>();
        m_guide->show();
    }
    void TearDown() override
    {
        // The guide goes first, while the models and managers it works on still exist.
        m_guide.reset();
        LiveViewTest::TearDown();
    }
    QPushButton* Button(const char* name) { return m_guide->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The bottom row: each shown button's text, a star for a disabled one.
    QString Row()
    {
        QStringList shown;
        // The order is that of the result: on the second page without a group it reads
        // Previous|Next*|Cancel. Hidden buttons leave no gap.
        for (const char* name : {"m_pLeftBtn", "m_pConfirmBtn", "m_pCancelBtn"}) {
            QPushButton* button = Button(name);
            if (button && button->isVisible())
                shown << button->text() + (button->isEnabled() ? QString() : QStringLiteral("*"));
        }
        return shown.join(QLatin1Char('|'));
    }
    // One button serves as Entering Guide, Next and Finished. A click on it while disabled does
    // nothing, so tests check the page or row afterwards.
    void Next() { Button("m_pConfirmBtn")->click(); }

    std::unique_ptr<CGuideDialog> m_guide;
};

}  // namespace

TEST_F(GuideDialogTest, EachStepLeadsOnOnlyOnceItsWorkIsDone)
{
    EXPECT_EQ(Row(), QStringLiteral("Entering Guide|Cancel"));
    Next();
    ASSERT_EQ(m_guide->CurrentPage(), CGuideDialog::AddDevice);
    EXPECT_EQ(Row(), QStringLiteral("Next*|Cancel"));

    // As the embedded device page adds and removes them.
    auto* devices = qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device));
    ASSERT_NE(devices, nullptr);
    // Going through the model lets the open page notice the change: one device enables Next, and
    // taking it away disables it again without leaving the page.
    ASSERT_TRUE(devices->AddDevice(Device("Lobby", "127.0.0.2")));
    EXPECT_EQ(Row(), QStringLiteral("Next|Cancel"));
    ASSERT_TRUE(devices->RemoveDevice(0));
    EXPECT_EQ(Row(), QStringLiteral("Next*|Cancel"));
    auto device = Device("Lobby", "127.0.0.2");
    // This device is logged in and kept, as its channel 0 becomes the camera on the import page.
    ASSERT_TRUE(device->Login());
    ASSERT_TRUE(devices->AddDevice(device));
    EXPECT_EQ(Row(), QStringLiteral("Next|Cancel"));

    Next();
    EXPECT_EQ(Row(), QStringLiteral("Previous|Next*|Cancel"));
    // Back and on again: the device rule holds on its page.
    Button("m_pLeftBtn")->click();
    EXPECT_EQ(Row(), QStringLiteral("Next|Cancel"));
    Next();
    // As the embedded group editor makes one.
    auto hall = Zelvio::CGroupMgr::Instance()->CreateGroup("Hall");
    auto* groups = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
    ASSERT_NE(groups, nullptr);
    // The group exists in the manager already, but the page learns of it through the model.
    ASSERT_TRUE(groups->addGroup(hall));
    EXPECT_EQ(Row(), QStringLiteral("Previous|Next|Cancel"));

    Next();
    ASSERT_EQ(m_guide->CurrentPage(), CGuideDialog::Import);
    EXPECT_EQ(Row(), QStringLiteral("Previous|Next*|Cancel"));
    // The camera goes straight to the group and not through a model call, so the row is awaited
    // below instead of being read at once.
    hall->CreateStream(device->GetChannel(0), static_cast<unsigned long>(-1));
    ASSERT_TRUE(WaitForUi([this] { return Row() == QStringLiteral("Previous|Next|Cancel"); })) << Row().toStdString();

    Next();
    EXPECT_EQ(Row(), QStringLiteral("Finished"));
    // By default Escape rejects a QDialog, so the guide has to swallow the key itself. sendEvent()
    // delivers it before returning, and the check can follow directly.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_guide.get(), &escape);
    EXPECT_TRUE(m_guide->isVisible()) << "Escape does nothing";
    Next();
    EXPECT_EQ(m_guide->result(), QDialog::Accepted);
    EXPECT_FALSE(m_guide->isVisible());
}

TEST_F(GuideDialogTest, TheBannersStepTitlesAreReadableOnItsDarkGround)
{
    // On the device page the Add Success step is still to come, so its title has the dimmed look
    // in question.
    Next();
    ASSERT_EQ(m_guide->CurrentPage(), CGuideDialog::AddDevice);
    // The steps still ahead are dimmed, not lost in the banner.
    QLabel* ahead = nullptr;
    for (QLabel* label : m_guide->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == QStringLiteral("Add Success"))
            ahead = label;
    ASSERT_NE(ahead, nullptr);
    // The label only serves to find the banner; all the texts in the banner are then tested
    // against one grab of it.
    QWidget* banner = ahead->parentWidget();
    const QStringList unreadable = UnreadableTexts(*banner, banner->grab().toImage());
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char('\n')).toStdString();
}
