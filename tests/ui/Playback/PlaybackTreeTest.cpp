// The playback page's camera tree: at most sixteen cameras checked, never a
// zero channel, and check boxes that only the view's releases toggle.
#include "PlaybackPageFixture.h"

#include "Playback/CPlaybackGroupView.h"

#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <memory>

using namespace ZelvioTest;

namespace {

// Puts a view of its own on the base class's model, so a test can act either on the model, with
// Check(), or through mouse releases on the view, and read the outcome with CheckedCameras().
class PlaybackTreeTest : public PlaybackPageTestBase {
protected:
    void SetUp() override
    {
        PlaybackPageTestBase::SetUp();
        m_view = std::make_unique<CPlaybackGroupView>();
        m_view->setModel(m_model);
        m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_view->resize(300, 900);
        // A row in a collapsed group has no rectangle, and Release() aims by visualRect(). The
        // groups are opened here, and the height of 900 leaves room for the rows the tests point
        // at.
        m_view->expandAll();
        m_view->show();
    }
    void TearDown() override
    {
        // The view goes first, as it holds a pointer to a model it does not own and which belongs
        // to the base class.
        m_view.reset();
        PlaybackPageTestBase::TearDown();
    }
    // Sends a release without a press, so what follows is the view's release handling alone and
    // the selection made before stays as it was.
    void Release(const QModelIndex& row, Qt::KeyboardModifiers modifiers)
    {
        const QRect box = m_view->visualRect(row);
        QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, modifiers, QPoint(box.left() + 30, box.center().y()));
    }
    // Selects through the selection model. Clicks would go through the view's mouse handling and
    // could toggle boxes on the way.
    void SelectFirst(int count)
    {
        QItemSelectionModel* selection = m_view->selectionModel();
        selection->clearSelection();
        for (int i = 0; i < count; ++i)
            selection->select(Row(i), QItemSelectionModel::Select);
    }

    std::unique_ptr<CPlaybackGroupView> m_view;
};

// What a delegate is told to draw for a row: it asks the model for many
// roles at once, not one by one.
class OptionProbe : public QStyledItemDelegate {
public:
    // initStyleOption() is protected in QStyledItemDelegate, so a subclass is needed to call it
    // and hand out the option without painting.
    QStyleOptionViewItem Option(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option;
    }
};

// Half open: Range(10, 16) is 10 to 15, and Range(0, 0) is empty.
std::vector<int> Range(int from, int to)
{
    std::vector<int> numbers;
    for (int i = from; i < to; ++i)
        numbers.push_back(i);
    return numbers;
}

}  // namespace

TEST_F(PlaybackTreeTest, SixteenStayCheckedAndAZeroChannelNever)
{
    // Boxes are drawn on cameras only, and are not Qt's to toggle.
    EXPECT_FALSE(m_model->index(0, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(Row(0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(m_model->flags(Row(0)) & Qt::ItemIsUserCheckable);

    Check(Row(m_zero));
    EXPECT_FALSE(Checked(Row(m_zero))) << "a zero channel, even as the first camera";
    for (int i = 0; i < 16; ++i)
        Check(Row(i));
    EXPECT_EQ(CheckedCameras(), Range(0, 16));
    Check(Row(16));
    EXPECT_EQ(CheckedCameras(), Range(0, 16)) << "the seventeenth is undone";
    // Refused because sixteen are checked already, even though it is a camera of another recorder:
    // the limit counts the whole tree.
    Check(Row(m_atmCamera));
    EXPECT_FALSE(Checked(Row(m_atmCamera)));
    Check(Row(m_zero));
    EXPECT_FALSE(Checked(Row(m_zero)));
    // Room again after one goes.
    Check(Row(3), false);
    Check(Row(17));
    EXPECT_TRUE(Checked(Row(17)));
}

TEST_F(PlaybackTreeTest, ShiftReleaseChecksTheSelectionUpToSixteenAndUnchecksItWhenAllWere)
{
    // Twenty are selected, but the check stops at the limit, which leaves cameras 0 to 15. Cameras
    // 16 to 19 stay unchecked, and that decides what the second release does.
    SelectFirst(20);
    Release(Row(19), Qt::ShiftModifier);
    EXPECT_EQ(CheckedCameras(), Range(0, 16));
    // Not all read as checked: checked again, nothing changes.
    Release(Row(19), Qt::ShiftModifier);
    EXPECT_EQ(CheckedCameras(), Range(0, 16));

    // All of these ten are checked now, so the same release unchecks them and leaves 10 to 15.
    SelectFirst(10);
    Release(Row(9), Qt::ShiftModifier);
    EXPECT_EQ(CheckedCameras(), Range(10, 16)) << "all ten were checked";
}

TEST_F(PlaybackTreeTest, APlainOrControlReleaseTogglesACameraAndNothingElseDoes)
{
    struct Case {
        const char* what;
        bool onGroup;
        Qt::KeyboardModifiers modifiers;
        bool checks;
    };
    const Case cases[] = {
        {"plain on a camera", false, Qt::NoModifier, true},
        {"Control on a camera", false, Qt::ControlModifier, true},
        {"Alt on a camera", false, Qt::AltModifier, false},
        {"plain on a group", true, Qt::NoModifier, false},
        {"Alt on a group", true, Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QModelIndex target = c.onGroup ? Row(4).parent() : Row(4);
        Release(target, c.modifiers);
        EXPECT_EQ(CheckedCameras(), c.checks ? std::vector<int>{4} : std::vector<int>{});
        EXPECT_FALSE(m_model->index(0, 0).data(Qt::CheckStateRole).isValid());
        // Every case starts from an empty tree; a camera left checked would be unchecked by the
        // next release and turn the result round.
        Check(Row(4), false);
    }
    Release(Row(4), Qt::NoModifier);
    Release(Row(4), Qt::NoModifier);
    EXPECT_TRUE(CheckedCameras().empty()) << "a second release unchecks";
    // The right button changes nothing.
    const QRect box = m_view->visualRect(Row(4));
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, Qt::NoModifier, box.center());
    EXPECT_TRUE(CheckedCameras().empty());
}

TEST_F(PlaybackTreeTest, ACameraAddedWhileTheTreeIsOpenComesUnchecked)
{
    for (int i = 0; i < 3; ++i)
        Check(Row(i));
    const Zelvio::CHandle<Zelvio::CGroup> yard = Zelvio::CGroupMgr::Instance()->CreateGroup("Yard");
    ASSERT_TRUE(m_model->addGroup(yard));
    const Zelvio::CHandle<Zelvio::CStream> late = yard->CreateStream(m_dvr->GetChannel(0), static_cast<unsigned long>(-1));
    // The row for a new stream comes through the event loop, so it has to be waited for before its
    // index can be used.
    ASSERT_TRUE(WaitForUi([&] { return Row(late).isValid(); }));
    EXPECT_EQ(Row(late).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(m_model->flags(Row(late)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(CheckedCameras(), Range(0, 3));
}

TEST_F(PlaybackTreeTest, TheDelegateDrawsAnUncheckedBoxOnEveryCameraAndNoneOnAGroup)
{
    const Zelvio::CHandle<Zelvio::CGroup> yard = Zelvio::CGroupMgr::Instance()->CreateGroup("Yard");
    ASSERT_TRUE(m_model->addGroup(yard));
    const Zelvio::CHandle<Zelvio::CStream> late = yard->CreateStream(m_dvr->GetChannel(0), static_cast<unsigned long>(-1));
    ASSERT_TRUE(WaitForUi([&] { return Row(late).isValid(); }));
    Check(Row(2));
    struct Case {
        const char* what;
        QModelIndex row;
        bool box;
        Qt::CheckState state;
    };
    // Built only after the late camera has its row: a QModelIndex is good only until the model
    // changes, so one taken before the insertion could point to a wrong row.
    const Case cases[] = {
        {"a camera of the start", Row(0), true, Qt::Unchecked},
        {"a camera checked", Row(2), true, Qt::Checked},
        {"a camera added later", Row(late), true, Qt::Unchecked},
        {"a group", Row(0).parent(), false, Qt::Unchecked},
    };
    const OptionProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.row.isValid());
        const QStyleOptionViewItem option = probe.Option(c.row);
        // Qt sets this feature only if the model gives a valid check state, so a group must give
        // none at all. An unchecked state would still draw a box, and for that reason the state is
        // compared only where a box is expected.
        EXPECT_EQ(bool(option.features & QStyleOptionViewItem::HasCheckIndicator), c.box);
        if (c.box) {
            EXPECT_EQ(option.checkState, c.state);
        }
    }
}
