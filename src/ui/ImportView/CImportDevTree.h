#pragma once

#include "ImportRelated/ChannelSnapshot.h"
#include "Public/Table/DeviceInfo.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>

class CDevinfoMoreWidget;
class CLoadPicThread;
class CPictureGroup;
class CPreviewPlayDlg;
class DeviceModel;
class QTimer;

// A device as the tree shows it: its information and enabled channels.
struct tagImportDeviceInfo {
    tagDevInfo struDevInfo;
    QList<tagCamraInfo> channels;
};

// The left side of the camera import page: every device of the device list
// as a group of channel pictures under a title bar with five buttons
// (modify, remove, refresh, import, configure) and a status button. Fresh
// pictures are taken only on a refresh, by the loader thread; a timer on the
// GUI thread puts finished ones into the thumbnails and animates the
// waiting ones. Position k of the entries and of the group numbers is row k
// of the device list. GUI thread, but for the loader's work.
class CImportDevTree : public QFrame {
    Q_OBJECT
public:
    enum TitleButton { BtnModify = 0, BtnRemove = 1, BtnRefresh = 2, BtnImport = 3, BtnConfig = 4 };

    explicit CImportDevTree(QWidget* parent = nullptr);
    ~CImportDevTree() override;

    // Whether the current user may see the channels' pictures: what their
    // preview would show asks the right that previewing a channel of no
    // group asks.
    static bool MaySeePictures();

    // 0, or -1 for a null model.
    int SetModel(DeviceModel* model);
    void UpdateStatus();
    // Logs the device in and takes fresh pictures of its channels.
    void UpdateOneDevice(const Zelvio::CHandle<Zelvio::CDevice>& device);
    // row < 0: every device.
    bool ShowDeviceAllOrOnlyOne(int row);
    void SetPicListFolded(bool folded);
    // Appends the channels of the selected pictures, lowest group first.
    bool GetSelPicHChannel(QList<Zelvio::CHandle<Zelvio::CChannel>>* out);
    // Ends the loader's run and the information pop-up's flow tests.
    void StopAll();
    bool AddDevice(tagDevInfo* info);

    CPictureGroup* PictureGroup() const { return m_pPicGroup; }
    CLoadPicThread* Loader() const { return m_pLoadThread; }
    QTimer* RefreshTimer() const { return m_pTimer; }
    CDevinfoMoreWidget* InfoPopup() const { return m_pDevInfoMore; }
    CPreviewPlayDlg* PreviewDialog() const { return m_pPreviewDlg; }
    const QList<unsigned>& GroupNumbers() const { return m_groupNumbers; }
    const QList<tagImportDeviceInfo>& Entries() const { return m_devices; }
    QList<unsigned> PendingGroups() const { return m_pending.keys(); }

signals:
    void SignalDeviceTreeModify(unsigned uLsh);
    void SignalDeviceTreeRemove(unsigned uLsh);
    void SignalDeviceTreeFresh(unsigned uLsh);
    void SignalDeviceTreeImport(unsigned uLsh);
    void SignalDeviceTreeConfig(unsigned uLsh);
    void SignalMoveToNextChannel();
    void SignalUpdateExinfoBtnTips(unsigned groupNumber, const QString& text);

public slots:
    void rowsInserted(const QModelIndex& parent, int first, int last);
    void rowsRemoved(const QModelIndex& parent, int first, int last);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnTitleBtnClicked(int button, unsigned groupNumber);
    void OnLabelDbClicked(unsigned picture);
    void OnShowDevInfo(unsigned groupNumber, QPoint point, bool show);
    void LoadPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the device as a new group (number 0) or again under its number;
    // the group's number.
    unsigned SetPicGroupInfo(unsigned groupNumber, const tagDevInfo& info, const QList<tagCamraInfo>& channels,
                             bool take);
    // The row of a group number, -1 for none.
    int RowOf(unsigned groupNumber) const;
    bool ReadRow(int row, tagImportDeviceInfo* entry) const;
    // Reads the row again into the entries and shows it; false when it
    // cannot be read.
    bool ReloadRow(int row, bool take);
    void DisconnectModel();

    QList<tagImportDeviceInfo> m_devices;
    QPointer<DeviceModel> m_pModel;
    CPictureGroup* m_pPicGroup = nullptr;
    CLoadPicThread* m_pLoadThread = nullptr;
    QTimer* m_pTimer = nullptr;
    CPreviewPlayDlg* m_pPreviewDlg = nullptr;
    int m_nAnimation = 0;
    // Whether the pictures shown were made for a user who may see them.
    bool m_bPictures = false;
    int m_nShowOneRow = -1;
    QList<unsigned> m_groupNumbers;
    QMap<unsigned int, QList<tagChannelSnapshot>> m_pending;
    CDevinfoMoreWidget* m_pDevInfoMore = nullptr;
};
