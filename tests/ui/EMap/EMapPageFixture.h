/*
 * Builds the e-map page on top of the group tree fixture and gives tests short ways to make maps,
 * put marks on them and read what the page shows. SetUp registers the users, logs in "root" and
 * fills the models; the page itself is built only when Page() is first called, directly or through
 * Form(), MapShown() and the like. A test therefore makes its maps first and then asks for the
 * page, which loads them. Dropping m_page makes the next call build a new one, and widget or item
 * pointers taken from the old page are then dead.
 */
#pragma once

// The e-map page over the recorder "Gate": "Hall" shows cameras A and B,
// "Yard" camera C, "Empty" nothing. Maps are painted pictures in the test's
// folder; "root" may edit maps, "olga" may not.
#include "../Public/GroupModelFixture.h"

#include "ElectronicMap/CElectronicMap.h"

#include "EMap/CCameraNode.h"
#include "EMap/CEMapNode.h"
#include "EMap/CHotRegionNode.h"
#include "Public/CModelManager.h"
#include "Public/Table/EmapModel.h"

#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>
#include <string>

#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include "EMap/CEMapGroupView.h"
#include "Public/CSearchLineEdit.h"
#include "Widget/CPushButton.h"

namespace ZelvioTest {

// The page's widgets that the tests reach, found by their object names.
struct EMapForm {
    // Pointers are borrowed from the page and hold only while it lives.
    explicit EMapForm(QWidget& page)
    {
        auto find = [&page](auto*& widget, const char* name) {
            using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(widget)>>;
            // Looks through all descendants for both name and class, the class being taken from
            // the member's own type. A widget renamed in the form or changed to an unrelated class
            // leaves the member null, without any error here.
            widget = page.findChild<Widget*>(QString::fromLatin1(name));
        };
// The member's name doubles as the object name, so each member must be spelled exactly as in the
// form.
#define EMAP_FIND(name) find(name, #name)
        EMAP_FIND(m_pStackedWidget);
        EMAP_FIND(m_pPageMap);
        EMAP_FIND(m_pPageAddMap);
        EMAP_FIND(m_pViewMap);
        EMAP_FIND(m_pGroupsTree);
        EMAP_FIND(m_pSearchLineEdit);
        EMAP_FIND(m_pSliderMapSize);
        EMAP_FIND(m_pBtnMiddle);
        EMAP_FIND(m_pBtnMapRight);
        EMAP_FIND(m_pBtnMapLeft);
        EMAP_FIND(m_pBtnAddMap);
        EMAP_FIND(m_pLabelWarnInfo);
        EMAP_FIND(m_pBtnViewMap);
        EMAP_FIND(m_pBtnEditEMap);
        EMAP_FIND(m_pFrameMapEditBtns);
        EMAP_FIND(m_pFrameAlarm);
        EMAP_FIND(m_BtnParentViewMap);
        EMAP_FIND(m_pBtnModifyMap);
        EMAP_FIND(m_pBtnRemoveMap);
        EMAP_FIND(m_pBtnAddCamera);
        EMAP_FIND(m_pBtnModifyCamera);
        EMAP_FIND(m_pRemoveHotspot);
        EMAP_FIND(m_pBtnAddHotRegion);
        EMAP_FIND(m_pBtnModifyRegion);
        EMAP_FIND(m_pBtnRemoveRegion);
#undef EMAP_FIND
    }
    QStackedWidget* m_pStackedWidget = nullptr;
    QWidget* m_pPageMap = nullptr;
    QWidget* m_pPageAddMap = nullptr;
    QGraphicsView* m_pViewMap = nullptr;
    CEMapGroupView* m_pGroupsTree = nullptr;
    CSearchLineEdit* m_pSearchLineEdit = nullptr;
    QSlider* m_pSliderMapSize = nullptr;
    CPushButton* m_pBtnMiddle = nullptr;
    CPushButton* m_pBtnMapRight = nullptr;
    CPushButton* m_pBtnMapLeft = nullptr;
    QToolButton* m_pBtnAddMap = nullptr;
    QLabel* m_pLabelWarnInfo = nullptr;
    QToolButton* m_pBtnViewMap = nullptr;
    QToolButton* m_pBtnEditEMap = nullptr;
    QFrame* m_pFrameMapEditBtns = nullptr;
    QFrame* m_pFrameAlarm = nullptr;
    QToolButton* m_BtnParentViewMap = nullptr;
    QToolButton* m_pBtnModifyMap = nullptr;
    QToolButton* m_pBtnRemoveMap = nullptr;
    QToolButton* m_pBtnAddCamera = nullptr;
    QToolButton* m_pBtnModifyCamera = nullptr;
    QToolButton* m_pRemoveHotspot = nullptr;
    QToolButton* m_pBtnAddHotRegion = nullptr;
    QToolButton* m_pBtnModifyRegion = nullptr;
    QToolButton* m_pBtnRemoveRegion = nullptr;
};

// Tests may change the logged-in user or delete groups and maps; everything is set up afresh for
// each test.
class EMapPageTest : public GroupTreeTest {
public:
    using HEmap = Zelvio::CHandle<Zelvio::CEmap>;
    using HHotSpot = Zelvio::CHandle<Zelvio::CHotSpot>;
    using HHotZone = Zelvio::CHandle<Zelvio::CHotZone>;

    void SetUp() override
    {
        // The base comes first, as it provides the groups and cameras that the models are filled
        // from.
        GroupTreeTest::SetUp();
        // Set before any user is registered, since registering and logging in work with password
        // hashes. The setting is static and would outlast the test, hence the reset in TearDown.
        Zelvio::CPasswordHash::SetLimits(0, 0);
        m_presenter.emplace();
        Users()->InitUserMgr();
        ASSERT_NE(Users()->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        ASSERT_NE(Users()->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
        // "root" stays the current user, so tests start with the right to edit maps.
        ASSERT_TRUE(Users()->Login("root", "Root-Pass-1"));
        CModelManager::Instance()->Refill();
    }
    void TearDown() override
    {
        // The page goes first because it uses the models, users and presenter released after it.
        // This runs even when an assertion in SetUp failed, so each step must cope with a
        // half-built fixture.
        m_page.reset();
        CModelManager::Instance()->Clear();
        Users()->UninitUserMgr();
        m_presenter.reset();
        Zelvio::CPasswordHash::ResetLimits();
        GroupTreeTest::TearDown();
    }

    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    static Zelvio::CEmapMgr* Maps() { return Zelvio::CEmapMgr::Instance(); }

    // A picture of the size, a grid on a colour, saved in the test's folder.
    std::string Picture(const std::string& name, int width, int height, QColor colour = QColor(120, 170, 200))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QPainter painter(&image);
        painter.setPen(QColor(60, 90, 120));
        for (int x = 0; x < width; x += 50)
            painter.drawLine(x, 0, x, height);
        for (int y = 0; y < height; y += 50)
            painter.drawLine(0, y, width, y);
        // The painter has to let go of the image before it is saved.
        painter.end();
        // A name used twice overwrites the earlier picture, also for a map that already refers to
        // it.
        const std::string path = m_dir.File(name);
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }
    HEmap MapOn(const HGroup& group, const std::string& path, double scale = 1.0, bool locked = true)
    {
        HEmap map = Maps()->CreateEmap(group, path);
        map->SetScale(scale);
        map->SetIsLockScale(locked);
        return map;
    }
    HHotSpot SpotOn(const HEmap& map, const HStream& camera, const std::string& name, int x, int y)
    {
        HHotSpot spot = map->CreateHotSpot(camera);
        spot->SetName(name);
        spot->SetPosition(x, y);
        return spot;
    }
    HHotZone ZoneOn(const HEmap& map, const HEmap& target, const std::string& name, int x, int y)
    {
        // The link is stored as the target's key, not its handle, so the target map must be
        // created first.
        return map->CreateHotZone(name, x, y, 0x92bd56, 0, Key(target));
    }
    static unsigned int Key(const HEmap& map) { return map->GetEmapData().LSH; }

    CElectronicMap& Page()
    {
        // Built late so that a test can prepare maps, or clear the models, before the page first
        // reads them.
        if (!m_page) {
            m_page = std::make_unique<CElectronicMap>();
            m_page->resize(1048, 726);
            m_page->show();
            // Lets the show and layout events run, so that sizes and visibility are real when the
            // caller looks.
            QApplication::processEvents();
        }
        return *m_page;
    }
    // The map view's size on a page of the fixture's size, measured with a
    // map of the first group shown (a hidden view keeps its form size). The
    // page, that map and the shared trees go again.
    QSize MapViewSize()
    {
        // The picture's own size does not matter; a map only has to exist so that the page with
        // the view is shown and laid out.
        HEmap probe = MapOn(m_hall, Picture("probe.png", 10, 10));
        QApplication::processEvents();
        const QSize size = Form().m_pViewMap->size();
        // The size is already copied. The page goes before its map is deleted, and the models are
        // emptied and refilled so that the next page starts without traces of the probe. Call this
        // before taking any pointer from Page() or Form().
        m_page.reset();
        Maps()->Delete(probe);
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->Refill();
        return size;
    }
    // Looked up anew on each call, so it stays right after m_page was reset; the first call also
    // builds and shows the page.
    EMapForm Form() { return EMapForm(Page()); }
    EmapModel* Model() { return static_cast<EmapModel*>(CModelManager::Instance()->GetModel(CModelManager::Emap)); }
    QModelIndex GroupRow(int row) { return Model()->index(row, 0); }
    // Chooses a row in the tree as a press would.
    void Choose(const QModelIndex& index)
    {
        // Two steps: the tree's current row is set, then the page is told of the click directly,
        // without a mouse event.
        Form().m_pGroupsTree->setCurrentIndex(index);
        Page().ClickedGroup(index);
    }
    // The shown hotspot items' names, in their order.
    QStringList ShownHotspots()
    {
        QStringList names;
        // Without a shown map the list is empty, the same as for a map without hotspots; check
        // MapShown() where the difference matters.
        if (!MapShown())
            return names;
        // Bounded by the count and not by the node list, because the items are pooled and may
        // outnumber the hotspots in use.
        for (int i = 0; i < Page().GetHotspotCount(); ++i)
            names << Page().GetCameraNodes()[i]->GetCameraText();
        return names;
    }
    bool MapShown() { return Form().m_pStackedWidget->currentWidget() == Form().m_pPageMap; }

    // Optional, so that it can be made after the base SetUp and dropped before the base TearDown.
    std::optional<Presenter> m_presenter;
    std::unique_ptr<CElectronicMap> m_page;
};

}  // namespace ZelvioTest
