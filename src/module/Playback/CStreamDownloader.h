#pragma once

#include "CObservableStreamDownloader.h"
#include "CPlaybackFile.h"
#include "Private/RemoteStream.h"
#include "Private/StorageStream.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CBaseThread.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

class CPlaybackLocal;

// Who to ask for the recordings of one camera and how to name its files.
class CStreamDownloaderParam {
public:
    virtual ~CStreamDownloaderParam() = default;
    virtual int GetDownloaderParamType() const { return 0; }

    // Key 5 for recorder files, key 1 for every other kind; -1 when absent.
    int GetUserID(CPlaybackFile::Type type) const;
    int GetChannelNo(CPlaybackFile::Type type) const;

    std::map<CPlaybackFile::Type, int> UserIDs;
    std::map<CPlaybackFile::Type, unsigned int> ChannelNos;
    unsigned int StreamLSH = unsigned(-1);
    unsigned int ChannelLSH = unsigned(-1);
    std::string GroupName;
    std::string StreamName;
};

// With the camera's own device, for recordings a PC recorder keeps.
class CStreamDownloaderParamEx : public CStreamDownloaderParam {
public:
    int GetDownloaderParamType() const override { return 1; }

    int DevicePort = 0;
    std::string DeviceAddress;
    std::string DeviceSerialNo;
};

// Downloads recordings of one camera into local clip files, one after the
// other from a list or cut out of a time span, and registers each file in
// the clip table. A file whose stream breaks, whose writing fails or whose
// download is stopped keeps what was written; its row then ends at the last
// frame in it rather than at the end of the recording.
class CStreamDownloader : public CObservableStreamDownloader, public CBaseThread, public CBaseErrorCode {
public:
    static constexpr uint32_t ERROR_GET_STREAM = 14;
    static constexpr uint32_t ERROR_DVR_OFFLINE = 48;
    static constexpr uint32_t ERROR_NVR_OFFLINE = 49;

    CStreamDownloader();
    ~CStreamDownloader() override;
    CStreamDownloader(const CStreamDownloader&) = delete;
    CStreamDownloader& operator=(const CStreamDownloader&) = delete;

    // Takes the record while idle (and then owns it).
    bool SetParams(CStreamDownloaderParam* param);
    bool Download(const std::vector<CPlaybackFile*>& files, const std::vector<unsigned long>& resumeIndexes,
                  const std::vector<unsigned int>& resumeClipLSHs);
    bool DownloadByTime(const std::vector<CPlaybackFile*>& files, long begin, long end);
    void StopDownload(bool exception);
    bool SetDownloadSpeed(unsigned int speed);
    void Disable();

    // Index of the file being downloaded, -1 when none.
    int GetCurrentIndex() const;
    // Index of the last file that was saved, -1 when none.
    int GetLastIndex() const;
    // The row of the last file saved; LSH -1 before the first.
    tagClipFileData GetLastClipFile() const;
    // 100 once everything is downloaded, 0 when nothing is, otherwise the
    // share in percent, rounded and never above 99.
    int GetTotalDownloadPos() const;
    // The current file's share in percent; 100 when idle.
    int GetCurDownloadPos() const;
    // The final path of the last file saved.
    std::string GetFinalPath() const;

    // For the shell's tests of the events that carry these values.
    void SetIndexes(int current, int last);
    void SetLastClipFile(const tagClipFileData& clip);
    void SetProgress(uint64_t downloaded, uint64_t total);

    static void DownloadStream(int handle, unsigned int type, unsigned char* data, unsigned int length,
                               unsigned int user);

protected:
    bool Run() override;
    bool InitInstance() override;
    void ExitInstance() override;

private:
    // How a file ends: played out to its end, or cut (stop, break, failed
    // write), when its row says only what is in it.
    enum class FileEnd { Complete, Cut };
    // Stream blocks gathered before one write to the file.
    static constexpr uint32_t kWriteBuffer = 65536;
    // From this position on each block wakes the worker.
    static constexpr int kWakeFromPosition = 99;
    // No byte count wakes the worker.
    static constexpr uint64_t kNoWake = UINT64_MAX;
    // Blocks gathered for the cover's player: one hand-over, and one wake of
    // its thread, per chunk rather than per block.
    static constexpr size_t kCoverChunk = 65536;

    void InputData(const unsigned char* data, unsigned int length, bool header);
    bool StartDownloadFile();
    bool StopDownloadFile(FileEnd end);
    bool FindIndexByTime(long time);
    void AbortWithoutNotice();
    bool DownloadInThread();
    bool DownloadByTimeInThread();
    // Ends the run on a broken stream or a failed write: saves what there is.
    void EndOnFailure(const char* why);
    void ClearList();
    void DestroySemaphore();
    // Waits for the stream's first data; when none comes, ends the start with its error.
    bool WaitForFirstData();
    // How long the worker waits before its next look at the stream.
    unsigned PassLength(int position) const;
    // Sets the byte count whose block wakes the worker, seen at position;
    // false when the stream moved on meanwhile and wants a look at once.
    bool ArmWake(int position);
    // Gathers a block for the cover's player; hands the chunk over when it
    // is full or the stream is over.
    void FeedCover(const unsigned char* data, unsigned int length, bool last);
    // Where the stream's cover picture is made, beside the working file.
    std::string WorkingPicture() const;
    // The current file is given up: a new one goes with its picture, a
    // resumed one stays as it is.
    void ForgetFile();

    CRemoteStream m_stream;
    CStorageStreamEx m_storage;
    std::unique_ptr<CStreamDownloaderParam> m_param;
    bool m_bEnabled = false;
    std::vector<CPlaybackFile*> m_files;
    std::vector<unsigned long> m_resumeIndexes;
    std::vector<unsigned int> m_resumeClipLSHs;
    std::shared_ptr<CPlaybackFile> m_curFile;
    int m_iCurrentIndex = -1;
    int m_iLastIndex = -1;
    int m_iResumeClipLSH = -1;
    std::atomic<uint64_t> m_uDownloaded{0};
    std::atomic<uint64_t> m_uTotal{0};
    // The last file is finished: only then is the total position 100.
    std::atomic<bool> m_bAllDone{false};
    unsigned int m_uUser = 0;
    std::string m_strCurFileName;
    std::string m_strCurPath;
    time_t m_tCreate = -1;
    std::string m_strFinalPath;
    tagClipFileData m_lastClip;
    bool m_bTimeMode = false;
    long m_tSpanBegin = -1;
    long m_tSpanEnd = -1;
    bool m_bRecorderFirst = false;
    // Set by the data callback when the file could not be written; nothing
    // more goes into it.
    std::atomic<bool> m_bWriteFailed{false};
    // Bytes of the current file's stream so far, and the count from which
    // a block wakes the worker (0: the next block).
    std::atomic<uint64_t> m_uStreamBytes{0};
    std::atomic<uint64_t> m_uWakeAtBytes{kNoWake};
    // When the current file's stream was opened.
    std::chrono::steady_clock::time_point m_fileStarted;
    mutable ZORP_Mutex m_downloaderMutex;
    // The first-data semaphore; its own lock keeps a late header off one
    // that the waiter has destroyed.
    ZORP_Mutex m_semMutex;
    ZORP_SEM m_firstData = nullptr;
    // The new file's cover picture, made from the stream's first key frame
    // as the data comes in; fed by the data callback until it is made.
    std::unique_ptr<CPlaybackLocal> m_cover;
    std::atomic<bool> m_bFeedCover{false};
    // Blocks not yet handed to the cover's player; the data callback's, and
    // the worker's once the stream has stopped.
    std::vector<unsigned char> m_coverChunk;
};

}  // namespace Zelvio
