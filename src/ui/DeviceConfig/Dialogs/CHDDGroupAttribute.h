#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

namespace Ui {
class HDDGroupAttribute;
}

// Which channels record into which disk group: one group at a time, chosen
// from the groups in use, over a check list of the analog and IP channels.
// The opener fills the three members and calls ShowHDDGroupInfo once; after
// an accepted run m_HDGroupCfg holds the edited groups.
class CHDDGroupAttribute : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CHDDGroupAttribute(QWidget* parent);
    ~CHDDGroupAttribute() override;

    unsigned char m_byAnalogChanNum = 0;
    CORLINK_HDGROUP_CFG m_HDGroupCfg {};
    // Read while the list is filled; the opener's record outlives the dialog.
    const CORLINK_IPPARACFG_V40* m_pIPParaCfg = nullptr;

public slots:
    void ShowHDDGroupInfo();
    void SaveHDDGroupInfo();
    void GetGroupNO(int index);
    void ShowRelatedChannelInfo();

private:
    // The rows' check marks into group record m_nCurGroup.
    void StoreRelatedChannels();

    std::unique_ptr<Ui::HDDGroupAttribute> m_pUi;
    int m_nCurGroup = -1;
};
