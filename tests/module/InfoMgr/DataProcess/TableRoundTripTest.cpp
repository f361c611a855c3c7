// Every table class stores and reads back full-length texts with quotes in
// every text field, and finds, updates and deletes its rows.
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DataProcess/CEmailDataProcess.h"
#include "InfoMgr/DataProcess/CEmapDataProcess.h"
#include "InfoMgr/DataProcess/CGroupDataProcess.h"
#include "InfoMgr/DataProcess/CHotSpotDataProcess.h"
#include "InfoMgr/DataProcess/CHotZoneDataProcess.h"
#include "InfoMgr/DataProcess/CNVRDataProcess.h"
#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "InfoMgr/DataProcess/CSMSDataProcess.h"
#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "InfoMgr/DataProcess/CSystemParamDataProcess.h"
#include "Public/Utility.h"

#include <functional>

using namespace Zelvio;
using namespace ZelvioTest;

// Both macros expect the enclosing function to name its parameters a and b, so a new Same overload
// must keep those names. EXPECT rather than ASSERT lets one run report each differing field, and
// #f puts the field's name in the message.
#define SAME(f) EXPECT_EQ(a.f, b.f) << #f
// Character arrays need this variant: EXPECT_EQ on two arrays would compare their addresses, which
// differ even when the texts are equal.
#define SAME_TEXT(f) EXPECT_STREQ(a.f, b.f) << #f

namespace {

// All 32 bits set, 4294967295. The cases use it as the key that belongs to no row: it is what an
// unset reference such as NVRLSH reads back as, and what is passed to the Exist checks when no row
// is to be left out.
const uint32_t kNone = static_cast<uint32_t>(-1);

// Fills a text field to its full length.
template <size_t N>
void Full(char (&field)[N], char seed)
{
    // The array's length is deduced from the reference, so the text follows a change of the
    // field's size. N - 1 leaves room for the terminating zero: a field of 64 gets a text of 63
    // characters.
    CopyText(field, QuotedText(N - 1, seed));
}

void Full(std::string& field, size_t size, char seed)
{
    // A std::string has no length in its type, so the caller passes the limit, counted with the
    // terminating zero as for an array.
    CopyText(field, size, QuotedText(size - 1, seed));
}

// One overload per record type, so that OnlyRow picks the right one from its element type.
// RtspPort and TunnelInfo are left out because the device table has no column for them; the Device
// case looks at them separately.
void Same(const tagDeviceData& a, const tagDeviceData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME_TEXT(Address); SAME_TEXT(UserName); SAME_TEXT(UserPwd); SAME(Port);
    SAME_TEXT(Identifier); SAME_TEXT(IPServerAddr); SAME_TEXT(MulticastAddr); SAME(LoginType); SAME(InputChanNum);
    SAME(InputIpChanNum); SAME(RealChanNum); SAME(RealIpChanNum); SAME(ZeroChanNum); SAME(StarChanNo);
    SAME(DVRType); SAME_TEXT(IDForLoginIPServer); SAME(ServerPort);
}

// PicturePath is a std::string, unlike the other texts here, so SAME compares its contents and
// SAME_TEXT is not needed.
void Same(const tagChannelData& a, const tagChannelData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME(DeviceLSH); SAME(ChannelType); SAME(ChannelNo); SAME(PicturePath);
    SAME(NVRLSH);
}

void Same(const tagGroupData& a, const tagGroupData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME_TEXT(GroupIndex); SAME(Sequence);
}

// Scale is compared for exact equality and not within a tolerance, so a value rounded on its way
// into or out of the table fails.
void Same(const tagEmapData& a, const tagEmapData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME(GroupLSH); SAME_TEXT(MapFilePath); SAME(ViewXPos); SAME(ViewYPos);
    SAME(IsLockScale); SAME(Scale);
}

void Same(const tagHotSpotData& a, const tagHotSpotData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME(EmapLSH); SAME(StreamLSH); SAME(XPos); SAME(YPos); SAME(Color); SAME(PicIndex);
}

void Same(const tagHotZoneData& a, const tagHotZoneData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME(XPos); SAME(YPos); SAME(Color); SAME(PicIndex); SAME(LocationEMapLSH);
    SAME(AssociatedEMapLSH);
}

void Same(const tagNVRData& a, const tagNVRData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME_TEXT(Address); SAME_TEXT(UserName); SAME_TEXT(UserPwd); SAME(Port);
    SAME_TEXT(Identifier); SAME_TEXT(IPServerAddr); SAME(LoginType); SAME_TEXT(IDForLoginIPServer);
}

void Same(const tagSMSData& a, const tagSMSData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME_TEXT(Address); SAME(Port); SAME(Protocol);
}

void Same(const tagStreamData& a, const tagStreamData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME(GroupLSH); SAME(ChannelLSH); SAME(StreamType); SAME(Protocol); SAME(SMSLSH);
    SAME_TEXT(StreamIndex); SAME(IsInAlarm); SAME(Sequence);
}

void Same(const tagPresetData& a, const tagPresetData& b)
{
    SAME(LSH); SAME_TEXT(Name); SAME(ChannelLSH); SAME(PresetNo);
}

void Same(const tagSnapshotFileData& a, const tagSnapshotFileData& b)
{
    SAME(LSH); SAME(ChannelLSH); SAME(StreamLSH); SAME(CreateTime); SAME_TEXT(FileName); SAME_TEXT(FilePath);
    SAME(FileSize);
}

void Same(const tagClipFileData& a, const tagClipFileData& b)
{
    SAME(LSH); SAME(ChannelLSH); SAME(StreamLSH); SAME(FileType); SAME(CreateTime); SAME_TEXT(FileName);
    SAME_TEXT(Picture); SAME_TEXT(FilePath); SAME(FileStartTime); SAME(FileStopTime); SAME(FileSize);
}

void Same(const tagEmailData& a, const tagEmailData& b)
{
    SAME_TEXT(SMTPAddr); SAME(SMTPPort); SAME_TEXT(SMTPUserName); SAME_TEXT(SMTPPwd); SAME_TEXT(EmailFrom);
    SAME_TEXT(EmailTo); SAME(IsSSL);
}

void Same(const tagSystemParamData& a, const tagSystemParamData& b)
{
    SAME(TVWallCycleTime); SAME(LogRetentionTime); SAME(PictureQuality); SAME(PlaybackPriority);
    SAME(IsEnableToolBar); SAME(IsAutoStart); SAME(IsAutoLogin); SAME_TEXT(VideoFile); SAME_TEXT(CaptureFile);
    SAME_TEXT(DeviceConfigFile); SAME_TEXT(MotionSoundFile); SAME_TEXT(VideoAbnormalSoundFile);
    SAME_TEXT(AlarmInputSoundFile); SAME_TEXT(DeviceAbnormalSoundFile); SAME(ConfigType);
    SAME(NetworkPerformance); SAME(PlayPerformance); SAME(DisplayScale); SAME(IsAutoSyncTime); SAME_TEXT(SyncTime);
    SAME(IsResumePreview); SAME(InstantPlaybackTime); SAME(COMJoystick);
}

// The only row a list holds, compared with the expected record.
template <class T>
void OnlyRow(const std::vector<T>& rows, const T& expected)
{
    // The size is asserted first because rows[0] on an empty list is undefined. It also catches a
    // select that appends to the list it is given: the cases reuse one vector, and a second read
    // would then hold two rows.
    ASSERT_EQ(rows.size(), 1u);
    Same(rows[0], expected);
}

// The seed changes the texts only, so records made with 'a' and 'b' share their numbers and differ
// in each text. The LSH is not set here; a caller that wants to update an existing row copies its
// key in.
tagDeviceData Device(char seed)
{
    tagDeviceData d;
    Full(d.Name, seed); Full(d.Address, seed); Full(d.UserName, seed); Full(d.UserPwd, seed);
    Full(d.Identifier, seed); Full(d.IPServerAddr, seed); Full(d.MulticastAddr, seed); Full(d.IDForLoginIPServer, seed);
    // 65535 is the highest port there is. Kept in a signed 16-bit value it would come back as -1,
    // so it shows whether the whole range survives.
    d.Port = 65535; d.LoginType = 5; d.InputChanNum = 1; d.InputIpChanNum = 2; d.RealChanNum = 3;
    d.RealIpChanNum = 4; d.ZeroChanNum = 1; d.StarChanNo = 33; d.DVRType = 2301; d.ServerPort = 7071;
    return d;
}

// Works as Device does: equal numbers for each seed, different texts, and no key.
tagNVRData NVR(char seed)
{
    tagNVRData n;
    Full(n.Name, seed); Full(n.Address, seed); Full(n.UserName, seed); Full(n.UserPwd, seed);
    Full(n.Identifier, seed); Full(n.IPServerAddr, seed); Full(n.IDForLoginIPServer, seed);
    n.Port = 8000; n.LoginType = 2;
    return n;
}

// One table's whole life as a single test: insert, read, compare, change, read again, delete, and
// find nothing.
struct RoundTrip {
    // Used as the suffix of the test's name, so it must be unique in kCases and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Gets the running fixture so that a case can look at the stored row with its own SQL through
    // Scalar; cases that need only the table class leave the parameter unnamed.
    std::function<void(DBTest&)> run;
};

// A new table needs a Same overload and an entry here; the suite at the end of the file turns each
// entry into a test of its own.
const RoundTrip kCases[] = {
    {"Device",
     [](DBTest&) {
         tagDeviceData d = Device('a');
         CDeviceDataProcess::InsertInto(d);
         // The remaining steps find the row by this key, so there is no point in going on without
         // one.
         ASSERT_NE(d.LSH, kNone);
         std::vector<tagDeviceData> rows;
         CDeviceDataProcess::SelectAll(rows);
         OnlyRow(rows, d);
         // Neither value has a column in the table, so a record read from it must show zero here
         // and not leftover memory.
         EXPECT_EQ(rows[0].RtspPort, 0); EXPECT_EQ(rows[0].TunnelInfo.LocalPort, 0u);
         EXPECT_TRUE(CDeviceDataProcess::IsNameExistWithoutLSH(d.Name, kNone));
         // The row whose key is passed is left out of the search. A device saved again under its
         // own name therefore does not count as a duplicate of itself, while kNone in the check
         // before leaves nothing out.
         EXPECT_FALSE(CDeviceDataProcess::IsNameExistWithoutLSH(d.Name, d.LSH));
         EXPECT_TRUE(CDeviceDataProcess::IsIdentifierExistWithoutLSH(d.Identifier, kNone));
         EXPECT_FALSE(CDeviceDataProcess::IsIdentifierExistWithoutLSH(d.Identifier, d.LSH));
         EXPECT_TRUE(CDeviceDataProcess::IsAddressPortExistWithoutLSH(d.Address, 65535, kNone));
         // Address and port have to match together: the address is stored, but with port 65535, so
         // 8000 finds nothing.
         EXPECT_FALSE(CDeviceDataProcess::IsAddressPortExistWithoutLSH(d.Address, 8000, kNone));
         unsigned int key = 0;
         EXPECT_TRUE(CDeviceDataProcess::SelectLSHByAddressPort(key, d.Address, 65535));
         EXPECT_EQ(key, d.LSH);
         // The key still holds d.LSH from the successful search. A failed one must overwrite it
         // with kNone, so that a caller cannot go on with the key of another device.
         EXPECT_FALSE(CDeviceDataProcess::SelectLSHByAddressPort(key, "elsewhere", 65535));
         EXPECT_EQ(key, kNone);

         tagDeviceData changed = Device('b');
         // Update finds its row by LSH, so the new record has to carry the old key.
         changed.LSH = d.LSH;
         CDeviceDataProcess::Update(changed);
         tagDeviceData read;
         ASSERT_TRUE(CDeviceDataProcess::SelectByLSH(read, d.LSH));
         Same(read, changed);
         CDeviceDataProcess::DeleteByLSH(d.LSH);
         EXPECT_FALSE(CDeviceDataProcess::SelectByLSH(read, d.LSH));
         // read still held the updated record from the select above, with port 65535 and
         // StarChanNo 33. The failed select has to clear it and not just return false.
         EXPECT_EQ(read.LSH, 0u); EXPECT_EQ(read.Port, 0); EXPECT_EQ(read.StarChanNo, 0u);
     }},
    {"Channel",
     [](DBTest&) {
         tagChannelData c;
         Full(c.Name, 'a'); Full(c.PicturePath, tagChannelData::PICTURE_PATH_SIZE, 'a');
         // NVRLSH is left at its default here, and the check after the first read shows that it is
         // stored and returned as kNone.
         c.DeviceLSH = 3; c.ChannelType = 1; c.ChannelNo = 33;
         CChannelDataProcess::InsertInto(c);
         std::vector<tagChannelData> rows;
         CChannelDataProcess::SelectByDeviceLSH(rows, 3);
         OnlyRow(rows, c);
         EXPECT_EQ(rows[0].NVRLSH, kNone);
         Full(c.Name, 'b'); Full(c.PicturePath, tagChannelData::PICTURE_PATH_SIZE, 'b');
         c.NVRLSH = 9; c.ChannelNo = 34;
         CChannelDataProcess::Update(c);
         tagChannelData read;
         ASSERT_TRUE(CChannelDataProcess::SelectByLSH(read, c.LSH));
         Same(read, c);
         // Deletes by the owning device, key 3, and not by the channel's own key; the lookup by
         // LSH then proves that this channel went with it.
         CChannelDataProcess::DeleteByDeviceLSH(3);
         EXPECT_FALSE(CChannelDataProcess::SelectByLSH(read, c.LSH));
     }},
    {"Group",
     [](DBTest&) {
         tagGroupData g;
         Full(g.Name, 'a'); Full(g.GroupIndex, 'a');
         CGroupDataProcess::InsertInto(g);
         std::vector<tagGroupData> rows;
         CGroupDataProcess::SelectAll(rows);
         OnlyRow(rows, g);
         EXPECT_TRUE(CGroupDataProcess::IsGroupIndexExist(g.GroupIndex));
         EXPECT_FALSE(CGroupDataProcess::IsGroupIndexExist("none"));
         Full(g.Name, 'b'); Full(g.GroupIndex, 'b');
         CGroupDataProcess::Update(g);
         // The new position comes first and the key second. Both are integers, so swapped
         // arguments would still compile.
         CGroupDataProcess::UpdateSequence(4, g.LSH);
         tagGroupData read;
         // 77 is a marker. The row holds 4 by now, so finding 77 after the read shows that
         // SelectByLSH fills in the other fields but does not touch Sequence, whereas SelectAll
         // below does return the 4.
         read.Sequence = 77;
         ASSERT_TRUE(CGroupDataProcess::SelectByLSH(read, g.LSH));
         g.Sequence = 77;  // left as it was
         Same(read, g);
         CGroupDataProcess::SelectAll(rows);
         ASSERT_EQ(rows.size(), 1u);
         EXPECT_EQ(rows[0].Sequence, 4);
         CGroupDataProcess::DeleteByLSH(g.LSH);
         EXPECT_FALSE(CGroupDataProcess::SelectByLSH(read, g.LSH));
     }},
    {"Emap",
     [](DBTest&) {
         tagEmapData m;
         Full(m.Name, 'a'); Full(m.MapFilePath, 'a');
         // The negative position checks that the sign survives.
         m.GroupLSH = 2; m.ViewXPos = -5; m.ViewYPos = 7; m.IsLockScale = true; m.Scale = 1.5;
         CEmapDataProcess::InsertInto(m);
         std::vector<tagEmapData> rows;
         CEmapDataProcess::SelectAll(rows);
         OnlyRow(rows, m);
         // Seven decimals are chosen on purpose: written with the usual six, the value would come
         // back as 0.123457 and fail the exact comparison. 1.5 above would not show that.
         Full(m.Name, 'b'); Full(m.MapFilePath, 'b'); m.Scale = 0.1234567; m.IsLockScale = false;
         CEmapDataProcess::Update(m);
         CEmapDataProcess::SelectAll(rows);
         OnlyRow(rows, m);
         CEmapDataProcess::Delete(m.LSH);
         CEmapDataProcess::SelectAll(rows);
         EXPECT_TRUE(rows.empty());
     }},
    {"HotSpot",
     [](DBTest& test) {
         tagHotSpotData s;
         Full(s.Name, 'a');
         s.EmapLSH = 2; s.StreamLSH = 5; s.XPos = 10; s.YPos = -10; s.Color = 0xFFFF0000u; s.PicIndex = 3;
         CHotSpotDataProcess::InsertInto(s);
         // The colour has its top bit set, and the column holds it as a signed 32-bit number:
         // 0xFFFF0000 is 4294901760, and minus 4294967296 that gives -65536. The comparison after
         // it shows that reading turns it back into the unsigned value.
         EXPECT_EQ(test.Scalar("SELECT Color FROM TInfo_HotSpot"), "-65536");
         std::vector<tagHotSpotData> rows;
         CHotSpotDataProcess::SelectByEMapLSH(rows, 2);
         OnlyRow(rows, s);
         // Moving the spot from map 2 to map 3 must make it vanish from the first list and appear
         // in the second.
         Full(s.Name, 'b'); s.EmapLSH = 3;
         CHotSpotDataProcess::Update(s);
         CHotSpotDataProcess::SelectByEMapLSH(rows, 2);
         EXPECT_TRUE(rows.empty());
         CHotSpotDataProcess::SelectByEMapLSH(rows, 3);
         OnlyRow(rows, s);
         CHotSpotDataProcess::Delete(s.LSH);
         CHotSpotDataProcess::SelectByEMapLSH(rows, 3);
         EXPECT_TRUE(rows.empty());
     }},
    {"HotZone",
     [](DBTest&) {
         tagHotZoneData z;
         Full(z.Name, 'a');
         // The two map keys differ so that a search on the wrong column is noticed. Color stays at
         // its default, which is checked below.
         z.XPos = 1; z.YPos = 2; z.PicIndex = 4; z.LocationEMapLSH = 2; z.AssociatedEMapLSH = 3;
         CHotZoneDataProcess::InsertInto(z);
         std::vector<tagHotZoneData> rows;
         CHotZoneDataProcess::SelectByLocationEMapLSH(rows, 3);
         EXPECT_TRUE(rows.empty());  // found by the map it is placed on only
         CHotZoneDataProcess::SelectByLocationEMapLSH(rows, 2);
         OnlyRow(rows, z);
         EXPECT_EQ(rows[0].Color, kNone);
         // Another colour above 0x7FFFFFFF, this time going through Update instead of the insert.
         Full(z.Name, 'b'); z.Color = 0x80FF00FFu;
         CHotZoneDataProcess::Update(z);
         CHotZoneDataProcess::SelectByLocationEMapLSH(rows, 2);
         OnlyRow(rows, z);
         CHotZoneDataProcess::Delete(z.LSH);
         CHotZoneDataProcess::SelectByLocationEMapLSH(rows, 2);
         EXPECT_TRUE(rows.empty());
     }},
    {"NVR",
     [](DBTest&) {
         tagNVRData n = NVR('a');
         CNVRDataProcess::InsertInto(n);
         std::vector<tagNVRData> rows;
         CNVRDataProcess::SelectAll(rows);
         OnlyRow(rows, n);
         EXPECT_TRUE(CNVRDataProcess::IsIdentifierExistWithoutLSH(n.Identifier, kNone));
         // As with devices, the recorder's own row is left out when its key is given.
         EXPECT_FALSE(CNVRDataProcess::IsIdentifierExistWithoutLSH(n.Identifier, n.LSH));
         tagNVRData changed = NVR('b');
         changed.LSH = n.LSH;
         CNVRDataProcess::Update(changed);
         CNVRDataProcess::SelectAll(rows);
         OnlyRow(rows, changed);
         CNVRDataProcess::Delete(n.LSH);
         CNVRDataProcess::SelectAll(rows);
         EXPECT_TRUE(rows.empty());
     }},
    {"SMS",
     [](DBTest&) {
         tagSMSData s;
         Full(s.Name, 'a'); Full(s.Address, 'a');
         CSMSDataProcess::InsertInto(s);
         std::vector<tagSMSData> rows;
         CSMSDataProcess::SelectAll(rows);
         OnlyRow(rows, s);
         // The port was never set, so 554 is the record's default and has passed through the
         // table.
         EXPECT_EQ(rows[0].Port, 554);
         Full(s.Name, 'b'); s.Port = 65535; s.Protocol = static_cast<tagSMSData::ProtocolType>(3);
         CSMSDataProcess::Update(s);
         CSMSDataProcess::SelectAll(rows);
         OnlyRow(rows, s);
         CSMSDataProcess::Delete(s.LSH);
         CSMSDataProcess::SelectAll(rows);
         EXPECT_TRUE(rows.empty());
     }},
    {"Stream",
     [](DBTest&) {
         tagStreamData s;
         Full(s.Name, 'a'); Full(s.StreamIndex, 'a');
         // Four different keys, so that two columns swapped in the insert or the read cannot
         // cancel out.
         s.GroupLSH = 4; s.ChannelLSH = 9; s.SMSLSH = 2; s.IsInAlarm = true; s.Sequence = 0;
         CStreamDataProcess::InsertInto(s);
         std::vector<tagStreamData> rows;
         CStreamDataProcess::SelectByGroupLSH(rows, 4);
         OnlyRow(rows, s);
         EXPECT_TRUE(CStreamDataProcess::IsStreamIndexExist(s.StreamIndex));
         std::vector<unsigned int> keys;
         // This select returns the keys of the matching streams and not whole records.
         CStreamDataProcess::SelectBySMSLSH(keys, 2);
         EXPECT_EQ(keys, std::vector<unsigned int>{s.LSH});
         Full(s.Name, 'b'); s.StreamType = tagStreamData::MainStream; s.Protocol = tagStreamData::UDP;
         s.SMSLSH = kNone; s.IsInAlarm = false;
         CStreamDataProcess::Update(s);
         // Runs after Update, which was given a record whose Sequence is still 0. The 6 is then
         // copied into s, because SelectByLSH does return Sequence for a stream, unlike for a
         // group.
         CStreamDataProcess::UpdateSequence(6, s.LSH);
         s.Sequence = 6;
         tagStreamData read;
         ASSERT_TRUE(CStreamDataProcess::SelectByLSH(read, s.LSH));
         Same(read, s);
         CStreamDataProcess::DeleteByLSH(s.LSH);
         EXPECT_FALSE(CStreamDataProcess::SelectByLSH(read, s.LSH));
         EXPECT_EQ(read.LSH, 0u);
     }},
    {"Preset",
     [](DBTest&) {
         tagPresetData p;
         Full(p.Name, 'a');
         p.ChannelLSH = 5; p.PresetNo = 12;
         CPresetDataProcess::InsertInto(p);
         std::vector<tagPresetData> rows;
         // The search goes by the channel's key, 5, and not by the preset's own.
         CPresetDataProcess::SeletByChannelLSH(rows, 5);
         OnlyRow(rows, p);
         Full(p.Name, 'b');
         CPresetDataProcess::Update(p);
         CPresetDataProcess::SeletByChannelLSH(rows, 5);
         OnlyRow(rows, p);
         CPresetDataProcess::DeleteByLSH(p.LSH);
         CPresetDataProcess::SeletByChannelLSH(rows, 5);
         EXPECT_TRUE(rows.empty());
     }},
    {"SnapshotFile",
     [](DBTest&) {
         tagSnapshotFileData f;
         Full(f.FileName, 'a'); Full(f.FilePath, 'a');
         f.ChannelLSH = 3; f.StreamLSH = 4; f.CreateTime = 1368000000; f.FileSize = 123456;
         CSnapshotFileDataProcess::InsertInto(f);
         tagSnapshotFileData read;
         ASSERT_TRUE(CSnapshotFileDataProcess::SelectByLSH(read, f.LSH));
         Same(read, f);
         Full(f.FileName, 'b'); f.CreateTime += 3600;
         CSnapshotFileDataProcess::Update(f);
         std::vector<tagSnapshotFileData> rows;
         // Start and end are the same second, 1368003600 after the added hour, so the row is found
         // only if both ends of the range are inclusive and the new time was really stored.
         CSnapshotFileDataProcess::SelectByStreamLSH(rows, f.CreateTime, f.CreateTime, 4);
         OnlyRow(rows, f);
         CSnapshotFileDataProcess::DeleteByLSH(f.LSH);
         EXPECT_FALSE(CSnapshotFileDataProcess::SelectByLSH(read, f.LSH));
         // A failed select leaves a default record behind, here checked over the whole set of
         // compared fields.
         Same(read, tagSnapshotFileData());
     }},
    {"ClipFile",
     [](DBTest&) {
         tagClipFileData c;
         Full(c.FileName, 'a'); Full(c.Picture, 'a'); Full(c.FilePath, 'a');
         c.ChannelLSH = 3; c.StreamLSH = 4; c.FileType = tagClipFileData::DownloadRecord;
         c.CreateTime = 1368000000; c.FileStartTime = 1367990000; c.FileStopTime = 1367999000;
         CClipFileDataProcess::InsertInto(c);
         tagClipFileData read;
         ASSERT_TRUE(CClipFileDataProcess::SelectByLSH(read, c.LSH));
         Same(read, c);
         // The size has its own update, with the size first and the key second. 5000000000 does
         // not fit in 32 bits; cut down to them it would read back as 705032704.
         CClipFileDataProcess::UpdateFileSize(5000000000ull, c.LSH);
         c.FileSize = 5000000000ull;
         ASSERT_TRUE(CClipFileDataProcess::SelectByLSH(read, c.LSH));
         Same(read, c);
         Full(c.FileName, 'b'); Full(c.Picture, 'b');
         CClipFileDataProcess::Update(c);
         std::vector<tagClipFileData> rows;
         // No clip belongs to stream 7, so the row must be found through the second key. One match
         // in the list is enough.
         CClipFileDataProcess::SelectByStreamLSHs(rows, c.CreateTime, c.CreateTime, {7, 4});
         OnlyRow(rows, c);
         // The path is full of quotes, so the delete must match it as a value and not as part of
         // the statement's text.
         CClipFileDataProcess::DeleteByPath(c.FilePath);
         EXPECT_FALSE(CClipFileDataProcess::SelectByLSH(read, c.LSH));
         Same(read, tagClipFileData());
     }},
    {"Email",
     [](DBTest& test) {
         tagEmailData e;
         Full(e.SMTPAddr, 'a'); Full(e.SMTPUserName, 'a'); Full(e.SMTPPwd, 'a'); Full(e.EmailFrom, 'a');
         Full(e.EmailTo, 'a');
         e.SMTPPort = 465; e.IsSSL = true;
         // There is no insert for this table: Update alone has to create the row. The count after
         // the second call shows that it replaces the row and does not add another.
         CEmailDataProcess::Update(e);
         tagEmailData read;
         ASSERT_TRUE(CEmailDataProcess::Select(read));
         Same(read, e);
         Full(e.SMTPAddr, 'b'); Full(e.SMTPPwd, 'b'); e.IsSSL = false;
         CEmailDataProcess::Update(e);
         EXPECT_EQ(test.Scalar("SELECT COUNT(*) FROM TCfg_Email"), "1");
         ASSERT_TRUE(CEmailDataProcess::Select(read));
         Same(read, e);
         CEmailDataProcess::DeleteAll();
         EXPECT_FALSE(CEmailDataProcess::Select(read));
         // 25 is the record's default port; the failed select has put it back in place of 465.
         EXPECT_EQ(read.SMTPPort, 25);
     }},
    {"SystemParam",
     [](DBTest& test) {
         tagSystemParamData p;
         // Each path gets a seed of its own, so two of these seven columns swapped with each other
         // would be noticed.
         Full(p.VideoFile, 'a'); Full(p.CaptureFile, 'b'); Full(p.DeviceConfigFile, 'c');
         Full(p.MotionSoundFile, 'd'); Full(p.VideoAbnormalSoundFile, 'e'); Full(p.AlarmInputSoundFile, 'f');
         Full(p.DeviceAbnormalSoundFile, 'g');
         CopyText(p.SyncTime, "08:30:00");
         p.TVWallCycleTime = 60; p.LogRetentionTime = 7; p.PictureQuality = tagSystemParamData::Low;
         p.PlaybackPriority = tagSystemParamData::PriorityOn; p.IsEnableToolBar = true; p.IsAutoStart = true;
         p.IsAutoLogin = true; p.NetworkPerformance = tagSystemParamData::Middle;
         p.PlayPerformance = tagSystemParamData::Low; p.DisplayScale = tagSystemParamData::FullScreen;
         p.IsAutoSyncTime = true; p.IsResumePreview = true; p.InstantPlaybackTime = 600;
         p.COMJoystick = static_cast<tagSystemParamData::COMJoystickEnum>(2);
         p.ConfigType = tagSystemParamData::Default;  // saved as the customised row all the same
         CSystemParamDataProcess::UpdateCustomize(p);
         tagSystemParamData read;
         ASSERT_TRUE(CSystemParamDataProcess::Select(read, tagSystemParamData::Customize));
         // The record was passed in as Default, so the expected one is changed to the type under
         // which it is stored.
         p.ConfigType = tagSystemParamData::Customize;
         Same(read, p);
         Full(p.VideoFile, 'z'); p.IsAutoLogin = false;
         CSystemParamDataProcess::UpdateCustomize(p);
         // The second save must replace the customised row, the one with ConfigType 1.
         EXPECT_EQ(test.Scalar("SELECT COUNT(*) FROM TCfg_SystemParam WHERE ConfigType = 1"), "1");
         ASSERT_TRUE(CSystemParamDataProcess::Select(read, tagSystemParamData::Customize));
         Same(read, p);
         CSystemParamDataProcess::DeleteCustomize();
         EXPECT_FALSE(CSystemParamDataProcess::Select(read, tagSystemParamData::Customize));
         EXPECT_EQ(read.InstantPlaybackTime, 0u);
         // Deleting the customised settings must leave the default row in place.
         EXPECT_TRUE(CSystemParamDataProcess::Select(read, tagSystemParamData::Default));
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RoundTrip& roundTrip, std::ostream* os)
{
    *os << roundTrip.name;
}

class TableRoundTrip : public DBTest, public ::testing::WithParamInterface<RoundTrip> {};

}  // namespace

TEST_P(TableRoundTrip, StoresFullQuotedTextsAndReadsThemBack)
{
    // The case gets the fixture itself, which is how its Scalar reads the database of this very
    // test.
    GetParam().run(*this);
}

// The last argument names each test after its table, so that one can be picked with a filter
// ending in /Device instead of an index.
INSTANTIATE_TEST_SUITE_P(Tables, TableRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
