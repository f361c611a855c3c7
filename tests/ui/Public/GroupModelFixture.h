/*
 * Builds the small set of groups and cameras that the group tree tests share, and offers helpers
 * to compare a model's rows with it. SetUp logs in to the recorder, then creates the groups and
 * places cameras in them, in an order the tests rely on for their row numbers. The helpers read
 * rows through the general Qt model interface, so they work for each kind of tree.
 */
#pragma once

// Groups of the recorder "Gate" for the group tree tests: "Hall" shows its
// first two channels, "Yard" its third, "Empty" nothing.
#include "../../module/InfoMgr/DeviceMgr/DeviceFixture.h"

#include "UiTestSupport.h"

#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/GuiHelper.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <string>
#include <vector>

namespace ZelvioTest {

class GroupTreeTest : public DeviceTest {
public:
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
    using HStream = Zelvio::CHandle<Zelvio::CStream>;

    void SetUp() override
    {
        DeviceTest::SetUp();
        m_gate = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Gate", "127.0.0.2", 8000, "admin", "Secret-1", "");
        ASSERT_TRUE(m_gate->Login());
        m_hall = Groups()->CreateGroup("Hall");
        m_yard = Groups()->CreateGroup("Yard");
        m_empty = Groups()->CreateGroup("Empty");
        m_a = m_hall->CreateStream(m_gate->GetChannel(0), End());
        m_b = m_hall->CreateStream(m_gate->GetChannel(1), End());
        m_c = m_yard->CreateStream(m_gate->GetChannel(2), End());
        ASSERT_FALSE(m_a.Empty() || m_b.Empty() || m_c.Empty());
    }

    void TearDown() override
    {
        // Delivers calls still queued for the GUI thread while the maps and groups they concern
        // exist, before the clearing below.
        QCoreApplication::processEvents();
        Zelvio::CEmapMgr::Instance()->ClearWithoutDB();
        ClearModel();
        DeviceTest::TearDown();
    }

    static Zelvio::CGroupMgr* Groups() { return Zelvio::CGroupMgr::Instance(); }
    // The largest unsigned long, passed as a position to append a camera; 0 would put it first.
    static unsigned long End() { return static_cast<unsigned long>(-1); }

    // The display texts of a row's children, or of the top-level rows.
    static std::vector<std::string> Texts(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
    {
        std::vector<std::string> texts;
        for (int row = 0; row < model.rowCount(parent); ++row)
            texts.push_back(model.index(row, 0, parent).data().toString().toStdString());
        return texts;
    }
    static std::string Name(const HStream& stream) { return stream->GetStreamData().Name; }
    static std::string Name(const HGroup& group) { return group->GetGroupData().Name; }
    // Whether the row shows the picture of that resource.
    static bool HasIcon(const QModelIndex& index, const char* resource)
    {
        // Icons are compared by their pixels at 16 by 16, since QIcon has no equality operator.
        // The null check keeps a row without an icon from matching a picture that failed to load,
        // as two null images are equal.
        const QIcon shown = index.data(Qt::DecorationRole).value<QIcon>();
        return !shown.isNull()
               && shown.pixmap(16, 16).toImage() == QIcon(QString::fromLatin1(resource)).pixmap(16, 16).toImage();
    }

    Zelvio::CHandle<Zelvio::CDevice> m_gate;
    HGroup m_hall, m_yard, m_empty;
    HStream m_a, m_b, m_c;
};

}  // namespace ZelvioTest
