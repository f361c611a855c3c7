#include "CDeviceHolidayPage.h"

#include "CHolidayTempModel.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Dialogs/CHolidayConfig.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Public/Table/CTableView.h"

namespace {

constexpr int kEntryHoliday = 41;

}  // namespace

CDeviceHolidayPage::CDeviceHolidayPage(const Context& context) : CDeviceConfigPage(context)
{
    m_ui.m_pHolidayTreeView->SetOpenMouseState(true);
    connect(m_ui.m_pHolidayTreeView, &CTableView::ClickedBtn, this, &CDeviceHolidayPage::OnSlotClickAction);
}

void CDeviceHolidayPage::FirstSelection()
{
    ChangePagetoHoliday();
}

bool CDeviceHolidayPage::ChangePagetoHoliday()
{
    if (m_pModel)
        return true;
    m_pModel = new CHolidayTempModel(m_state.userId, &m_window);
    CTableView* table = m_ui.m_pHolidayTreeView;
    table->setModel(m_pModel);
    // The widths are the least; a title, a name or a date rule that needs
    // more gets it, and the window grows to keep every column in sight.
    table->SetColumnWidths({ 40, 190, 60, 150, 150, 20 });
    table->SetColumnsInSight(true);
    const auto widen = [table] {
        for (int column = 0; column < 5; ++column)
            table->WidenColumnToContents(column);
    };
    widen();
    connect(m_pModel, &QAbstractItemModel::dataChanged, table, widen);
    connect(m_pModel, &QAbstractItemModel::modelReset, table, widen);
    return true;
}

void CDeviceHolidayPage::OnSlotClickAction(const QModelIndex& index)
{
    if (!m_pModel || !index.isValid())
        return;
    CHolidayConfig dialog(m_pModel, index.row(), &m_window);
    dialog.exec();
}

void CDeviceHolidayPage::Save()
{
    SaveDeviceInfo_Holiday();
}

void CDeviceHolidayPage::SaveDeviceInfo_Holiday()
{
    if (!m_pModel)
        return;
    if (!m_pModel->SetHolidayParmCfg()) {
        m_state.saveResult[kEntryHoliday] = -1;
        return;
    }
    m_state.saveResult[kEntryHoliday] = 0;
    // Logged after every save of a visited page, written or not.
    m_window.AddItemLog(Zelvio::tagOperationLog::HolidayParamConfig,
                        QT_TRANSLATE_NOOP("QObject", "Holiday Param Configuration"));
}

bool CDeviceHolidayPage::HasPendingChanges() const
{
    return m_pModel && m_pModel->HasPendingChanges();
}
