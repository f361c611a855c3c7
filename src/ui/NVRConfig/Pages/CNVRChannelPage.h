#pragma once

#include "NVRConfig/CNVRConfigPage.h"

class QItemSelection;

// The Channels row: the NVR's digital channels in use, from the IP channel
// parameters the window read before it opened. Add puts the client's
// cameras on free entries through "Add Channels", Delete empties one; both
// edit the record at once and keep the Schedule row's list in step. A save
// writes the record when it changed, then marks the client's cameras the
// NVR holds and unmarks this NVR's others.
class CNVRChannelPage : public CNVRConfigPage {
    Q_OBJECT
public:
    explicit CNVRChannelPage(const Context& context);

    void FirstSelection() override;
    bool HasPendingChanges() const override;
    void Save() override;

    void ShowDeviceInfo_Channel();
    // The text of the selected channel and the groups holding its camera.
    QString GetIPCListSelectItemInfo() const;
    // The same in a "Channel Information" box, left open.
    void ShowIPCInfo();

public slots:
    void AddIPC();
    void DeleteIPC();
    void SlotDigitalSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    // For the selected channel, each group whose camera it records; its
    // text into itemText, empty with no selection.
    QStringList SelectedCameraGroups(QString* itemText) const;
    // The client's cameras marked after what the NVR holds now.
    void UpdateMarks();
};
