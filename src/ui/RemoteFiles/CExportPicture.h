#pragma once

#include "CExportPicThread.h"

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class CExportPicture;
}

// Saves a device's ticked pictures into a folder of the computer: the total
// size of the selection, the folder, progress per picture and a notice of
// how many were exported and how many failed. Leaving the dialog by any way
// stops the worker first; the picture in hand is finished.
class CExportPicture : public CSettingsDialog {
    Q_OBJECT
public:
    CExportPicture(std::vector<Zelvio::CPictureFile>& pictures, qint64 totalSize, int userId, QString address,
                   QString camera, QWidget* parent);
    ~CExportPicture() override;

    // "1023 B", "1 KB", "1.00 MB", "1.00 GB" of a size in bytes.
    static QString SizeText(qint64 bytes);

    CExportPicThread& Worker() { return m_thread; }

public slots:
    void OnStartExport();
    void OnExportProcess(qint64 iSizes, QString strFile);
    void OnSetFinishInfo(int iSuccessCounts, int iFailedCounts);
    void OnStopExport();
    void OnClose();
    void OnSlotSettings();

private:
    std::unique_ptr<Ui::CExportPicture> m_pUi;
    std::vector<Zelvio::CPictureFile> m_pictures;
    qint64 m_iTotalSize = 0;
    int m_lUserID = -1;
    QString m_strAddress;
    QString m_strCamera;
    CExportPicThread m_thread;
};
