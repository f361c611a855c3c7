/*
 * Gives the import tests a simulated world, registered group models and helpers that build a
 * starting state and read back the result. A group lives in two places, the group manager and the
 * tree model m_groups, and NewGroup and DropAllGroups change both so that they stay in step.
 * Filled builds on NewGroup and Channels, and therefore needs a device whose channels are known,
 * as Stored delivers after its login. Names, CameraNames and Lines produce values in the form in
 * which the tests compare them.
 */
#pragma once

// Devices of 8, 16 and 64 channels, the group models of the client, and the
// counts and names a test of the import compares.
#include "DeviceManage/DeviceDialogFixture.h"

#include "DBFileSupport.h"

#include "ImportRelated/CImportReporter.h"
#include "ImportRelated/CImportRule.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"

#include <QStringList>

#include <string>
#include <vector>

namespace ZelvioTest {

// The limit tests are worked out from these channel counts. With 60 cameras already in a group of
// at most 64, the 8-channel device leaves 4 channels over and the 16-channel one 12, while the
// 64-channel device can fill a whole group alone.
inline const char* ImportWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="lobby" type="1" profile="dvr" serial="ZV-I-LOBBY" address="127.0.0.31" port="8000"
          password="Secret-1" analog="8"/>
  <device id="big" type="1" profile="dvr" serial="ZV-I-BIG" address="127.0.0.32" port="8000"
          password="Secret-1" analog="16"/>
  <device id="filler" type="1" profile="dvr" serial="ZV-I-FILL" address="127.0.0.33" port="8000"
          password="Secret-1" analog="64"/>
  <device id="twice" type="9" profile="encoder" serial="ZV-I-TWICE" address="127.0.0.34" port="8000"
          password="Secret-1" analog="1">
    <user name="admin" password="Other-2"/>
  </device>
</world>)";
}

class ImportTest : public DeviceDialogTest {
protected:
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
    using HStream = Zelvio::CHandle<Zelvio::CStream>;
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;

    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // The pointer is kept so that tests can ask the very model registered under Group for rows
        // and indexes.
        m_groups = new CGroupModel;
        CModelManager::Instance()->AddModel(CModelManager::Group, m_groups);
        CModelManager::Instance()->AddModel(CModelManager::MainviewGroup, new CMainviewGroupModel);
    }
    const char* World() const override { return ImportWorld(); }

    static Zelvio::CGroupMgr* Groups() { return Zelvio::CGroupMgr::Instance(); }
    // Converting -1 to unsigned long gives its largest value. Filled passes it as the position,
    // and the cameras end up in channel order.
    static unsigned long End() { return static_cast<unsigned long>(-1); }

    // A stored device, logged in when the world has it, shown in the table.
    HDevice Stored(const std::string& name, const std::string& address, const std::string& password = "Secret-1")
    {
        // A helper that returns a value cannot use ASSERT, so a failed creation is recorded here
        // and the caller gets the empty handle back.
        HDevice device = Devices()->CreateDeviceByIP(name, address, 8000, "admin", password, "");
        EXPECT_FALSE(device.Empty());
        if (!device.Empty()) {
            // The result of the login is not checked, because some tests need a stored device that
            // is unreachable or refuses its password.
            device->Login();
            m_model->AddDevice(device);
        }
        return device;
    }
    static std::vector<Zelvio::CHandle<Zelvio::CChannel>> Channels(const HDevice& device)
    {
        std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
        device->GetEnableChannels(channels);
        return channels;
    }
    // A group holding the device's first channels as cameras.
    HGroup Filled(const std::string& name, const HDevice& device, int cameras)
    {
        // An existing group is reused, so its new cameras come on top of those it already holds.
        HGroup group = Groups()->FindGroup(name);
        if (group.Empty())
            group = NewGroup(name);
        const auto channels = Channels(device);
        // With cameras at 0 the group stays empty. Asking for more than the device has channels
        // makes at() throw.
        for (int i = 0; i < cameras; ++i)
            EXPECT_FALSE(group->CreateStream(channels.at(size_t(i)), End()).Empty());
        return group;
    }
    // Every group goes, the way the group tree deletes one.
    void DropAllGroups()
    {
        // The handles are collected first, so deleting groups does not disturb the loop that walks
        // over them.
        std::vector<HGroup> groups;
        Groups()->GetAllGroups(groups);
        for (const HGroup& group : groups) {
            m_groups->DeleteGroup(group);
            Groups()->Delete(group);
        }
    }
    // A group the tree shows, as the client's creators make one.
    HGroup NewGroup(const std::string& name)
    {
        HGroup group = Groups()->CreateGroup(name);
        EXPECT_FALSE(group.Empty()) << name;
        m_groups->addGroup(group);
        return group;
    }
    static std::vector<std::string> Names(const HGroup& group)
    {
        std::vector<HStream> streams;
        group->GetAllStreams(streams);
        std::vector<std::string> names;
        for (const HStream& stream : streams)
            names.push_back(stream->GetStreamData().Name);
        return names;
    }
    // "<prefix>Camera<first>" to "<prefix>Camera<last>", the client's
    // names of analog channels.
    static std::vector<std::string> CameraNames(const std::string& prefix, int first, int last)
    {
        std::vector<std::string> names;
        // The number is padded to two digits: "Lobby_" with 3 gives "Lobby_Camera03", with 16
        // "Lobby_Camera16". A first above last gives an empty list.
        for (int i = first; i <= last; ++i)
            names.push_back(prefix + QStringLiteral("Camera%1").arg(i, 2, 10, QLatin1Char('0')).toStdString());
        return names;
    }
    static QString Lines(const std::vector<std::string>& entries)
    {
        // The line break comes before each entry, so the result can follow a message's colon
        // directly and holds as many breaks as entries.
        QString text;
        for (const std::string& entry : entries)
            text += QLatin1Char('\n') + QString::fromStdString(entry);
        return text;
    }
    int Logs(int type) const
    {
        // Counts over the whole table, so entries from earlier steps of the same test are
        // included.
        return std::stoi(ScalarSQL(
            m_dir.File("ZorIvo.db"), "SELECT COUNT(*) FROM TLog_Operation WHERE LogType = " + std::to_string(type)));
    }

    CGroupModel* m_groups = nullptr;
};

}  // namespace ZelvioTest
