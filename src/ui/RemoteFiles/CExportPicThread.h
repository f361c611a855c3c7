#pragma once

#include "Playback/CPictureFile.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace Zelvio {
class CStorageStream;
}

// Fetches a device's pictures one at a time and writes each as a JPEG file
// under the target folder: the folder of its capture date, then the
// sub-folder of the device and camera, then its own name with ".jpg"; where
// a file of that name is already (the folder is the user's), it stays and the
// picture takes the next free name. The job is copied in before the start
// and not touched while it runs; the stop flag is read between pictures, so
// the picture in hand is always finished.
class CExportPicThread : public QThread {
    Q_OBJECT
public:
    // Writes a fetched picture into the open stream; throws
    // Zelvio::CStorageException when the write fails.
    using Writer = std::function<void(Zelvio::CStorageStream& stream, const unsigned char* data, unsigned size)>;

    CExportPicThread();
    // Raises the stop flag and waits for the picture in hand.
    ~CExportPicThread() override;

    // Only while the worker is not running. The sub-folder ends in "/".
    void SetPicInfo(std::vector<Zelvio::CPictureFile>& pictures, QString folder, QString subFolder, int userId);
    void stop() { m_bStop = true; }
    // Replaces the write of each picture; for tests, before the start.
    void SetWriter(Writer writer) { m_writer = std::move(writer); }

    // The file of a picture under folder (8-bit, ending in "/"): the date of
    // time, the sub-folder and the file name, each kept to safe characters;
    // a name left empty or of dots only is the picture's time. Empty when
    // the result would not lie under folder.
    static std::string PicturePath(const std::string& folder, const std::string& subFolder, long time,
                                   const std::string& fileName);
    // The files of the pictures of one export, in order: a path an earlier
    // picture of it took gets "_1", "_2"... before ".jpg", so that no two
    // pictures share a file. Empty where PicturePath is.
    static std::vector<std::string> PicturePaths(const std::string& folder, const std::string& subFolder,
                                                 const std::vector<Zelvio::CPictureFile>& pictures);

signals:
    // The bytes of every picture tried so far and the picture just handled.
    void SetExportProcessToView(qint64 iSizes, QString strFile);
    void SetFinishInfo(int iSuccessCounts, int iFailedCounts);

protected:
    void run() override;

private:
    // One picture fetched and written at path, or at the next free name,
    // which path then holds; false when it failed.
    bool ExportOne(const Zelvio::CPictureFile& picture, std::string& path);

    std::atomic<bool> m_bStop { false };
    int m_iSuccessCounts = 0;
    int m_iFailedCounts = 0;
    std::vector<Zelvio::CPictureFile> m_pictures;
    QString m_strFolder;
    QString m_strSubFolder;
    int m_lUserID = -1;
    Writer m_writer;
};
