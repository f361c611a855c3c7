/*
 * Checks how the file manager keeps the rows of snapshots and clips in step with the files on
 * disk, and how it searches them by time, camera and group. The tests make real files, add rows
 * that name them, delete through the manager and then look at both sides. Deleting a snapshot by
 * key or clips by path drops the rows even if the file stays, whereas deleting a clip by key keeps
 * the row as long as its file cannot be removed.
 */
#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"

#include <filesystem>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const long kTen = 1700000000;  // any moment; the spans below count from it

class FileMgrTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_files = CSingleton<CFileMgr>::Instance();
    }
    void TearDown() override
    {
        // The search test makes a device and groups, which must not reach the next test.
        ClearModel();
        DeviceTest::TearDown();
    }

    // A file, or with undeletable a folder with something in it: deleting it
    // as a file fails while it can still be read.
    std::string Make(const std::string& name, bool undeletable = false)
    {
        std::string path = m_dir.File(name);
        if (undeletable) {
            std::filesystem::create_directory(path);
            // The entry inside matters, because the usual calls that remove a file also remove an
            // empty folder.
            WriteFile(path + "/inside", "x");
        } else {
            WriteFile(path, "data");
        }
        return path;
    }

    // Also true for a folder, so an undeletable path counts as a file left behind.
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // By default the clip lies on stream 5 and lasts 1800 seconds from kTen, a span the search
    // test counts on. Without a picture the row names no cover.
    tagClipFileData Clip(const std::string& path, unsigned int stream = 5, long start = kTen, long stop = kTen + 1800,
                         const std::string& picture = "")
    {
        return m_files->AddClipFile(1, stream, tagClipFileData::LocalRecord, start, "clip", picture, path, start, stop,
                                    1234);
    }
    // A row that names the cover the client made beside its file.
    tagClipFileData CoveredClip(const std::string& path)
    {
        // The row gets the bare name without its folder: a clip at a.mp4 names a.jpg.
        return Clip(path, 5, kTen, kTen + 1800, std::filesystem::path(CFileMgr::CoverPicturePath(path)).filename());
    }

    // Deleting by key and deleting by path both leave this code behind when the file stays.
    uint64_t ClipError() const { return Code(CErrorMgr::SUB_OWN, CFileMgr::ERROR_DELETE_CLIP_FILE); }

    CFileMgr* m_files = nullptr;
};

TEST_F(FileMgrTest, DeletingASnapshotTakesItsRowWhateverBecomesOfThePicture)
{
    // undeletable and missing set up the disk before the call; result and fileLeft are what must
    // hold after it.
    struct Case {
        const char* name;
        bool deleteFile;
        bool undeletable;
        bool missing;
        bool result;
        bool fileLeft;
    };
    const Case cases[] = {
        { "row only", false, false, false, true, true },
        { "row and picture", true, false, false, true, false },
        { "a picture that stays", true, true, false, false, true },
        // Removed by hand before: nothing is left to fail on.
        { "a picture already gone", true, false, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Make(std::string("snap-") + c.name + ".jpg", c.undeletable);
        if (c.missing)
            std::filesystem::remove(path);
        tagSnapshotFileData snap = m_files->AddSnapshotFile(1, 5, kTen, "snap", path, 4);
        // uint32_t(-1) would mean that no row was stored, and the check below that the row is gone
        // would then prove nothing.
        ASSERT_NE(snap.LSH, uint32_t(-1));
        EXPECT_EQ(m_files->DelSnapshotFile(snap.LSH, c.deleteFile), c.result);
        EXPECT_EQ(Exists(path), c.fileLeft);
        tagSnapshotFileData found;
        // Holds in each case, also where the picture stays and the call returns false.
        EXPECT_FALSE(m_files->FindSnapshotFileByLSH(found, snap.LSH));
        if (!c.result) {
            EXPECT_EQ(m_files->GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, CFileMgr::ERROR_DELETE_SNAPSHOT_FILE));
        }
    }
    // A key without a row counts as success, as there is nothing left to delete.
    EXPECT_TRUE(m_files->DelSnapshotFile(99999, true));
}

TEST_F(FileMgrTest, DeletingAClipKeepsTheRowOnlyWhileItsFileStays)
{
    struct Case {
        const char* name;
        bool deleteFile;
        bool present;
        bool undeletable;
        bool named;  // the row names a cover picture
        bool result;
        bool rowLeft;
        bool coverLeft;
    };
    const Case cases[] = {
        { "row only", false, true, false, true, true, false, true },
        { "file and cover", true, true, false, true, true, false, false },
        { "file already gone", true, false, false, true, true, false, false },
        { "a file that stays", true, true, true, true, false, true, true },
        // The client made none: a picture of that name is another's.
        { "a picture the row does not name", true, true, false, false, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string base = std::string("clip-") + c.name;
        std::string path = m_dir.File(base + ".mp4");
        if (c.present)
            Make(base + ".mp4", c.undeletable);
        // The cover is the file's own path ending in "jpg".
        std::string cover = Make(base + ".jpg");
        // The picture lies on the disk in each case, so whether it may go depends on the row
        // naming it and on the clip's file being gone.
        tagClipFileData clip = c.named ? CoveredClip(path) : Clip(path);
        EXPECT_EQ(m_files->DelClipFile(clip.LSH, c.deleteFile), c.result);
        tagClipFileData found;
        // The row stays only in the case where the file was to go and could not, and then the
        // cover stays with it. A file already missing counts as gone, so its row and cover are
        // cleared.
        EXPECT_EQ(m_files->FindClipFileByLSH(found, clip.LSH), c.rowLeft);
        EXPECT_EQ(Exists(cover), c.coverLeft);
        if (!c.result) {
            EXPECT_EQ(m_files->GetLastErrorCode(), ClipError());
        }
    }
    EXPECT_TRUE(m_files->DelClipFile(99999, true));
}

TEST_F(FileMgrTest, DeletingClipsByPathRemovesTheRowsFirst)
{
    // An empty path is refused outright and does not count as a path without rows.
    EXPECT_FALSE(m_files->DelClipFileByPath("", true));

    std::string path = Make("a.mp4");
    std::string cover = Make("a.jpg");
    // Two rows share one file and only the second names the cover. Both rows must go, and one row
    // naming the cover is enough for it to go too.
    tagClipFileData first = Clip(path);
    tagClipFileData second = CoveredClip(path);
    EXPECT_TRUE(m_files->DelClipFileByPath(path, true));
    tagClipFileData found;
    EXPECT_FALSE(m_files->FindClipFileByLSH(found, first.LSH));
    EXPECT_FALSE(m_files->FindClipFileByLSH(found, second.LSH));
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(Exists(cover));
    // No row names a cover: the picture beside it is another's.
    std::string uncovered = Make("d.mp4");
    std::string beside = Make("d.jpg");
    Clip(uncovered);
    EXPECT_TRUE(m_files->DelClipFileByPath(uncovered, true));
    EXPECT_FALSE(Exists(uncovered));
    EXPECT_TRUE(Exists(beside));

    std::string stuck = Make("b.mp4", true);
    tagClipFileData third = Clip(stuck);
    // The call fails and sets the same error as deleting by key, but here the row is already gone.
    EXPECT_FALSE(m_files->DelClipFileByPath(stuck, true));
    EXPECT_EQ(m_files->GetLastErrorCode(), ClipError());
    EXPECT_FALSE(m_files->FindClipFileByLSH(found, third.LSH));

    // The storage library removed the file itself: only the row goes.
    std::string kept = Make("c.mp4");
    Clip(kept);
    EXPECT_TRUE(m_files->DelClipFileByPath(kept, false));
    EXPECT_TRUE(Exists(kept));
}

TEST_F(FileMgrTest, SearchesByCameraAndGroup)
{
    // No file is made at this path: searching works on the rows alone.
    Clip(m_dir.File("x.mp4"), 5, kTen, kTen + 1800);
    std::vector<tagClipFileData> clips;
    // Overlapping spans find the clip, one after its end does not.
    m_files->FindClipFilesByStream(clips, kTen + 1200, kTen + 3600, 5);
    EXPECT_EQ(clips.size(), 1u);
    m_files->FindClipFilesByStream(clips, kTen + 1801, kTen + 3600, 5);
    EXPECT_TRUE(clips.empty());

    CHandle<CDevice> dvr =
        CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    CHandle<CGroup> hall = CSingleton<CGroupMgr>::Instance()->CreateGroup("Hall");
    CHandle<CGroup> empty = CSingleton<CGroupMgr>::Instance()->CreateGroup("Empty");
    CHandle<CStream> camera = hall->CreateStream(dvr->GetChannel(0), 0);
    const unsigned int streamLSH = camera->GetStreamData().LSH;
    m_files->AddSnapshotFile(1, streamLSH, kTen, "in", m_dir.File("in.jpg"), 4);
    // A thousand past the camera's key, this snapshot belongs to no camera of the group and must
    // not be found with it.
    m_files->AddSnapshotFile(1, streamLSH + 1000, kTen, "other", m_dir.File("other.jpg"), 4);
    Clip(m_dir.File("in.mp4"), streamLSH);

    // Starts with one element, so a search that appended would give two.
    std::vector<tagSnapshotFileData> snaps(1);
    m_files->FindSnapshotFilesByGroup(snaps, kTen - 1, kTen + 1, hall);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(std::string(snaps[0].FileName), "in");
    // The clip on stream 5 lies in this span as well, but the group does not hold that stream, so
    // one clip is found.
    m_files->FindClipFilesByGroup(clips, kTen - 1, kTen + 1, hall);
    EXPECT_EQ(clips.size(), 1u);
    // A group without cameras and an empty handle both find nothing, although the span from 0
    // covers all rows. Falling back to a search without a camera would show here, as would results
    // left over from the searches above.
    for (const CHandle<CGroup>& group : { empty, CHandle<CGroup>() }) {
        m_files->FindSnapshotFilesByGroup(snaps, 0, kTen + 10, group);
        EXPECT_TRUE(snaps.empty());
        m_files->FindClipFilesByGroup(clips, 0, kTen + 10, group);
        EXPECT_TRUE(clips.empty());
    }
}

}  // namespace
