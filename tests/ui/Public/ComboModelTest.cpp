// The combo box models fed from the group model.
#include "GroupModelFixture.h"

#include "Public/CFilterViewContainer.h"
#include "Public/Table/CTreeView.h"
#include "Public/CGroupComboBox.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/GroupComboModel.h"
#include "Public/Table/StreamComboModel.h"

using namespace ZelvioTest;

namespace {

class ComboModelTest : public GroupTreeTest {
public:
    static std::vector<unsigned int> Keys(const QAbstractItemModel& model)
    {
        std::vector<unsigned int> keys;
        for (int row = 0; row < model.rowCount(); ++row)
            keys.push_back(model.index(row, 0).data(Qt::UserRole).toUInt());
        return keys;
    }
    static unsigned int Key(const HGroup& group) { return group->GetGroupData().LSH; }
    static unsigned int Key(const HStream& stream) { return stream->GetStreamData().LSH; }
};

}  // namespace

TEST_F(ComboModelTest, GroupRowsFollowTheGroupModelThroughOneConnection)
{
    CGroupModel groups;
    GroupComboModel combo(true);
    ASSERT_FALSE(combo.LoadGroupModel(nullptr));
    ASSERT_TRUE(combo.LoadGroupModel(&groups));
    // Loaded again from the same source: rebuilt once and heard once.
    ASSERT_TRUE(combo.LoadGroupModel(&groups));
    EXPECT_EQ(Texts(combo), (std::vector<std::string>{"All Group", "Hall", "Yard", "Empty"}));
    EXPECT_EQ(combo.index(0, 0).data(Qt::UserRole).toInt(), -1);
    EXPECT_EQ(combo.index(3, 0).data(Qt::UserRole).toUInt(), Key(m_empty));

    HGroup late = Groups()->CreateGroup("Late");
    groups.addGroup(late);
    EXPECT_EQ(Texts(combo), (std::vector<std::string>{"All Group", "Hall", "Yard", "Empty", "Late"}));
    ASSERT_TRUE(m_yard->SetGroupName("Back yard"));
    EXPECT_EQ(combo.index(2, 0).data().toString(), QStringLiteral("Back yard"));
    EXPECT_EQ(combo.index(2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Back yard"));
    // Cameras are not groups.
    m_yard->CreateStream(m_gate->GetChannel(3), End());
    EXPECT_EQ(combo.rowCount(), 5);
    Groups()->Delete(m_hall);
    EXPECT_EQ(Texts(combo), (std::vector<std::string>{"All Group", "Back yard", "Empty", "Late"}));
    EXPECT_EQ(Keys(combo).back(), Key(late));

    GroupComboModel plain(false);
    ASSERT_TRUE(plain.LoadGroupModel(&groups));
    EXPECT_EQ(Texts(plain), (std::vector<std::string>{"Back yard", "Empty", "Late"}));
}

TEST_F(ComboModelTest, CameraRowsFollowTheShownGroupOnly)
{
    CGroupModel groups;
    StreamComboModel combo(true);
    ASSERT_TRUE(combo.LoadStreamInfo(&groups, -1));
    EXPECT_EQ(Texts(combo), std::vector<std::string>{"All Camera"});
    EXPECT_FALSE(combo.LoadStreamInfo(&groups, 7));
    EXPECT_FALSE(combo.LoadStreamInfo(nullptr, 0));

    ASSERT_TRUE(combo.LoadStreamInfo(&groups, 0));
    ASSERT_TRUE(combo.LoadStreamInfo(&groups, 0));
    EXPECT_EQ(Texts(combo), (std::vector<std::string>{"All Camera", Name(m_a), Name(m_b)}));
    EXPECT_EQ(Keys(combo), (std::vector<unsigned int>{unsigned(-1), Key(m_a), Key(m_b)}));

    HStream added = m_hall->CreateStream(m_gate->GetChannel(3), End());
    EXPECT_EQ(Texts(combo), (std::vector<std::string>{"All Camera", Name(m_a), Name(m_b), Name(added)}));
    EXPECT_EQ(Keys(combo).back(), Key(added));
    EXPECT_EQ(combo.index(3, 0).data(Qt::ToolTipRole).toString().toStdString(), Name(added));
    m_yard->CreateStream(m_gate->GetChannel(4), End());
    EXPECT_EQ(combo.rowCount(), 4);
    ASSERT_TRUE(m_b->SetName("Renamed"));
    EXPECT_EQ(combo.index(2, 0).data().toString(), QStringLiteral("Renamed"));

    // The shown group deleted: its rows stay, the group is forgotten.
    const std::vector<std::string> shown = Texts(combo);
    Groups()->Delete(m_hall);
    EXPECT_EQ(Texts(combo), shown);
    m_yard->CreateStream(m_gate->GetChannel(5), 0);
    ASSERT_TRUE(m_c->SetName("Elsewhere"));
    EXPECT_EQ(Texts(combo), shown);
}

TEST_F(ComboModelTest, TheGroupComboBoxShowsTheSharedGroupModelByDefault)
{
    CModelManager* registry = CModelManager::Instance();
    // Filled from this test's groups, as the application fills it at start:
    // an earlier test may have emptied it or left it filled from its own.
    registry->Clear();
    registry->Refill();
    {
        CGroupComboBox box;
        EXPECT_EQ(box.GroupModel(), registry->GetModel(CModelManager::Group));
        EXPECT_EQ(box.GetCurrentIndex().data().toString().toStdString(), Name(m_a));
    }
    // Emptied as the application does at shut-down, before the managers go.
    registry->Clear();
}
