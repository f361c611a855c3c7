#pragma once

#include "NVRChannelEntries.h"

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <QList>

#include <memory>

class GroupComboModel;
class QAbstractItemModel;
class QModelIndex;
namespace Ui {
class NVRChannel;
}

// "Add Channels": the cameras of one of the client's groups that the NVR
// has not got, to tick; OK puts each ticked camera on a free digital
// channel of the dialog's copy of the IP channel parameters. The opener
// copies the record in, reads it and the chosen entries back once accepted;
// the copy, which holds the devices' passwords, is wiped with the dialog.
class CNVRChannel : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CNVRChannel(QWidget* parent);
    ~CNVRChannel() override;

    void ShowChannel();
    void AddCamerasToTable(QAbstractItemModel* groupModel, const QModelIndex& groupIndex);
    QList<int> GetSelectedCameraRows() const;

    // Whether the user may preview the camera: only those are offered.
    static bool MayOffer(unsigned int cameraKey);

    tagCORLINK_IPPARACFG_V40 m_struIPParaCfgV40 {};
    int m_iInUse = 0;
    QList<int> m_chosen;

public slots:
    void GroupComboSelected(int iCurrentIndex);
    void SlotSettings();
    void OnBtnSelectAllClick();

private:
    std::unique_ptr<Ui::NVRChannel> m_pUi;
    GroupComboModel* m_pGroups = nullptr;
    int m_iCurrentGroup = -1;
};
