#include "CSetSpareDlg.h"

#include "ui_CSetSpareDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "Public/GuiHelper.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kGlobalSpare = 0xFFFF;

}  // namespace

CSetSpareDlg::CSetSpareDlg(int userId, int diskNumber, const tagCORLINK_ARRAY_LIST* arrays, const Zelvio::RAID* raid,
                           QWidget* parent)
    : CSettingsDialog(parent), m_iUserId(userId), m_iDiskNumber(diskNumber), m_pArrays(arrays)
{
    SetUpForm(m_pUi, 400, 320);
    const std::array<QRadioButton*, 8> choices = ArrayChoices();
    for (QRadioButton* choice : choices)
        choice->hide();
    m_pUi->m_pPhysicalDiskLabel->setText(tr("Disk %1").arg(diskNumber + 1));
    // Without the array list the dialog has nothing to send: OK only closes.
    if (!arrays)
        return;
    for (uint32_t i = 0; i < arrays->count && i < choices.size(); ++i) {
        choices[i]->setText(GetNameStr(arrays->array[i].name));
        choices[i]->show();
    }
    if (raid && raid->valid) {
        const std::vector<int32_t>& types = raid->SpareType.values;
        if (std::find(types.begin(), types.end(), 1) != types.end())
            m_pUi->m_pRadioGlobal->setChecked(true);
        else
            m_pUi->m_pRadioGlobal->hide();
        if (std::find(types.begin(), types.end(), 2) == types.end()) {
            for (QRadioButton* choice : choices)
                choice->hide();
        }
    }
    TakeOverConfirm(&CSetSpareDlg::OnOK);
}

CSetSpareDlg::~CSetSpareDlg() = default;

std::array<QRadioButton*, 8> CSetSpareDlg::ArrayChoices() const
{
    const Ui::CSetSpareDlgClass& ui = *m_pUi;
    return { ui.m_pArray1Check, ui.m_pArray2Check, ui.m_pArray3Check, ui.m_pArray4Check,
             ui.m_pArray5Check, ui.m_pArray6Check, ui.m_pArray7Check, ui.m_pArray8Check };
}

void CSetSpareDlg::OnOK()
{
    tagCORLINK_SPARE_DISK_PARAM spare {};
    spare.number = uint16_t(m_iDiskNumber);
    if (m_pUi->m_pRadioGlobal->isChecked()) {
        spare.type = 1;
        spare.arrayId = kGlobalSpare;
    } else {
        const std::array<QRadioButton*, 8> choices = ArrayChoices();
        const auto chosen = std::find_if(choices.begin(), choices.end(), [](QRadioButton* b) { return b->isChecked(); });
        const size_t index = size_t(chosen - choices.begin());
        if (chosen == choices.end() || index >= m_pArrays->count)
            return;
        spare.type = 2;
        spare.arrayId = m_pArrays->array[index].id;
    }
    if (!CORLINK_SetSpareDisk(m_iUserId, &spare)) {
        ReportSdkFailure(this, tr("Failed to set spare disk!"));
        return;
    }
    // The notice outlives this dialog, which closes now.
    CBusinessInterfaceMgr::Toast(tr("Set spare disk succeed."), parentWidget());
    accept();
}
