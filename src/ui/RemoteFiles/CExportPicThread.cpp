#include "CExportPicThread.h"

#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Playback/Private/StorageStream.h"
#include "Public/CSizeLimits.h"
#include "Public/GuiHelper.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <corlink/Corlink.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>

using namespace Zelvio;

namespace {

void WriteWhole(CStorageStream& stream, const unsigned char* data, unsigned size)
{
    stream.InputData(data, size);
}

}  // namespace

CExportPicThread::CExportPicThread() : m_writer(WriteWhole) {}

CExportPicThread::~CExportPicThread()
{
    stop();
    wait();
}

void CExportPicThread::SetPicInfo(std::vector<CPictureFile>& pictures, QString folder, QString subFolder, int userId)
{
    // Lowered here, before the start, so a stop that comes before the
    // worker runs still ends it.
    m_bStop = false;
    m_pictures = pictures;
    m_strFolder = std::move(folder);
    m_strSubFolder = std::move(subFolder);
    m_lUserID = userId;
}

std::string CExportPicThread::PicturePath(const std::string& folder, const std::string& subFolder, long time,
                                          const std::string& fileName)
{
    // The device's name and the folder's parts come from outside: no part may
    // climb out of the chosen folder.
    std::string sub = subFolder;
    if (!sub.empty() && sub.back() == '/')
        sub.pop_back();
    const std::string date = StdTimeToSimpStr(time).substr(0, 8);
    std::string name = SafeNamePart(fileName);
    // Nothing but dots would hide the file or name its folder.
    if (name.find_first_not_of('.') == std::string::npos)
        name = StdTimeToSimpStr(time);
    const std::string path = folder + date + "/" + SafeNamePart(sub) + "/" + name + ".jpg";
    namespace fs = std::filesystem;
    const fs::path base = fs::path(folder).lexically_normal();
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(base);
    if (folder.empty() || relative.empty() || *relative.begin() == "..")
        return {};
    return path;
}

std::vector<std::string> CExportPicThread::PicturePaths(const std::string& folder, const std::string& subFolder,
                                                        const std::vector<CPictureFile>& pictures)
{
    // Names that differ only in what is not kept ("a/b", "ab", "a..b") meet
    // here; a file is created afresh for each picture, so one would
    // overwrite the other.
    std::set<std::string> taken;
    std::vector<std::string> paths;
    paths.reserve(pictures.size());
    for (const CPictureFile& picture : pictures) {
        std::string path = PicturePath(folder, subFolder, picture.Time, picture.FileName);
        if (!path.empty() && !taken.insert(path).second) {
            const std::string stem = path.substr(0, path.size() - 4);
            for (size_t n = 1;; ++n) {
                path = stem + "_" + std::to_string(n) + ".jpg";
                if (taken.insert(path).second)
                    break;
            }
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

void CExportPicThread::run()
{
    m_iSuccessCounts = 0;
    m_iFailedCounts = 0;
    qint64 done = 0;
    const std::string folder = qZelvio::ConvertFromUnicodeQString(m_strFolder);
    const std::string sub = qZelvio::ConvertFromUnicodeQString(m_strSubFolder);
    const std::vector<std::string> paths = PicturePaths(folder, sub, m_pictures);
    for (size_t i = 0; i < m_pictures.size() && (i == 0 || !m_bStop); ++i) {
        const CPictureFile& picture = m_pictures[i];
        std::string path = paths[i];
        const bool written = !path.empty() && ExportOne(picture, path);
        ++(written ? m_iSuccessCounts : m_iFailedCounts);
        done += picture.FileSize;
        const std::string shown = path.empty() ? picture.FileName : ".../" + path.substr(folder.size());
        emit SetExportProcessToView(done, qZelvio::ConvertToUnicode(shown.c_str()));
    }
    emit SetFinishInfo(m_iSuccessCounts, m_iFailedCounts);
}

bool CExportPicThread::ExportOne(const CPictureFile& picture, std::string& path)
{
    // The size is the device's word: a picture without one or above the
    // limit gets no buffer at all.
    if (picture.FileSize == 0 || picture.FileSize > CSizeLimits::Bytes(CSizeLimits::DEVICE_PICTURE))
        return false;
    std::vector<char> buffer(picture.FileSize);
    uint32_t returned = 0;
    if (!CORLINK_GetPicture_V30(m_lUserID, picture.FileName.c_str(), buffer.data(), uint32_t(buffer.size()),
                                &returned))
        return false;
    const std::string made = path.substr(0, path.rfind('/') + 1);
    MakeFullPathDir(made.c_str());
    bool failed = false;
    {
        // The folder is the user's: a file of that name there (the user's
        // own, or one an earlier export wrote) stays, and the picture takes
        // the next free name.
        CStorageStream storage;
        const std::string stem = path.substr(0, path.size() - 4);
        for (int n = 1; !storage.StartStorage(path); ++n) {
            if (ZORP_GetLastError() != EEXIST || n >= COwnFileJournal::kFreeNameTries)
                return false;
            path = stem + "_" + std::to_string(n) + ".jpg";
        }
        try {
            m_writer(storage, reinterpret_cast<const unsigned char*>(buffer.data()),
                     std::min<uint32_t>(returned, uint32_t(buffer.size())));
            storage.StopStorage(std::string());
        } catch (const CStorageException&) {
            failed = true;
        }
        // Half a picture is no picture.
        if (failed)
            storage.Discard();
    }
    return !failed;
}
