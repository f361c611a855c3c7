#include "QtVydr.h"

#include "ui_QtVydr.h"

#include "CIpStandardItem.h"
#include "CVydrEvent.h"
#include "QtVydrItemModel.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Event/PostEvent.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Log/LogService.h"
#include "Public/CIntValidator.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/NVRModel.h"
#include "ToolTip/CToolTip.h"

#include <vydr/Vydr.h>
#include <zorp/Zorp.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QShortcut>

#include <algorithm>
#include <cstring>
#include <shared_mutex>

namespace {

// The most a device's serial, address or version widens its field by; the
// list left of the fields keeps the rest of the dialog's width.
constexpr int kMostFieldWidth = 300;

template <size_t N> void SetText(char (&field)[N], const QByteArray& text)
{
    memset(field, 0, N);
    memcpy(field, text.constData(), std::min<size_t>(size_t(text.size()), N - 1));
}

bool InRange(unsigned int value, unsigned int low, unsigned int high)
{
    return value >= low && value <= high;
}

QString Text(const char* field, size_t size)
{
    return QString::fromLatin1(field, int(strnlen(field, size)));
}
#define FIELD(record, name) Text((record).name, sizeof((record).name))

}  // namespace

void VydrDataCallBack(const tagVYDR_DEVICE_INFO* info, void* user)
{
    if (!user)
        return;
    UiVYDR_DEVICE_INFO copy;
    int result = 0;
    if (!CopyVydrReport(info, copy, result))
        return;
    qZelvio::PostEvent(static_cast<QtVydr*>(user), new CVydrEvent(result, copy));
}

QList<UiVYDR_DEVICE_INFO> QtVydr::PickOnlineDevices(Filter filter, QWidget* parent)
{
    QtVydr search(filter, parent);
    search.SetTitle(tr("Online Device"));
    if (search.exec() != QDialog::Accepted)
        return {};
    return search.m_selectDevList;
}

QtVydr::QtVydr(Filter filter, QWidget* parent)
    : CBaseDialog(parent, false, false, false, false, false), m_pUi(std::make_unique<Ui::VydrClassUi>()),
      m_filter(filter)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    // The form's label widths are the least: the window stands at its least
    // width, so a label whose text needs more must ask for it.
    for (QLabel* label : GetSetUpUiWidget()->findChildren<QLabel*>()) {
        if (label->minimumWidth() == 0)
            continue;
        // In the style sheet's fonts.
        label->ensurePolished();
        label->setMinimumWidth(qMax(label->minimumWidth(), label->sizeHint().width()));
    }
    // The least size: the window grows to keep the table's columns in sight.
    SetLeastSize(QSize(780, 520));
    SetShowCloseBtn(true);

    m_pUi->lineEditIPAddr->setValidator(new CRegExpValidator(39, m_pUi->lineEditIPAddr));
    m_pUi->lineEditIPMask->setValidator(new CRegExpValidator(39, m_pUi->lineEditIPMask));
    m_pUi->lineEditPort->setValidator(new CIntValidator(0, 65535, m_pUi->lineEditPort));
    m_pUi->lineEditPort->setMaxLength(5);
    m_pUi->lineEditPort->setToolTip(tr("Device port ranges from 2000 to 65535."));
    m_pUi->lineEditPort_Password->setMaxLength(16);
    m_pUi->m_pDefaultPwdLEdit->setMaxLength(32);

    m_pDeviceModel = qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device));
    m_pNvrModel = qobject_cast<NVRModel*>(CModelManager::Instance()->GetModel(CModelManager::NVR));
    m_pItemModel = new QtVydrItemModel(m_pUi->tableWidgetDevice);
    m_pUi->tableWidgetDevice->setModel(m_pItemModel);
    m_pUi->tableWidgetDevice->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pUi->tableWidgetDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* header = m_pUi->tableWidgetDevice->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);

    connect(m_pUi->tableWidgetDevice, &QAbstractItemView::doubleClicked, this, &QtVydr::OnSelectDev);
    auto* enter = new QShortcut(QKeySequence(tr("return")), this);
    enter->setContext(Qt::WindowShortcut);
    connect(enter, &QShortcut::activated, this, &QtVydr::OnSelectDev);
    connect(m_pUi->tableWidgetDevice, &CTableView::SignalClickRelease, this, &QtVydr::OnDeviceTableClicked);
    connect(header, &QHeaderView::sectionClicked, this, &QtVydr::SortTable);
    connect(m_pUi->pushButtonModifyNetwork, &QPushButton::clicked, this, &QtVydr::OnModifyNetPara);
    connect(m_pUi->pushButtonModifyPassword, &QPushButton::clicked, this, &QtVydr::OnDefaultPassword);
    connect(m_pUi->pushButtonManualUpdate, &QPushButton::clicked, this, &QtVydr::OnManualUpdate);
    connect(m_pUi->pushButtonCancel, &QPushButton::clicked, this, &QtVydr::OnCancel);
    connect(m_pUi->pushButtonSelectDev, &QPushButton::clicked, this, &QtVydr::OnSelectDev);
    connect(this, &QtVydr::CancleBtn_Clicked, this, &QDialog::reject);
    connect(this, &QtVydr::SelectDevBtn_Clicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, this, &QtVydr::OnStopVydr);

    initialUI();
    if (VYDR_Start_V30(VydrDataCallBack, 1, this) == 1) {
        m_bSearching = true;
        VYDR_SendInquiry();
        m_selectDevList.clear();
        EnableRightInfo(false);
    }
}

QtVydr::~QtVydr()
{
    // No report may be posted to a dialog that is gone.
    OnStopVydr();
}

void QtVydr::initialUI()
{
    QList<int> widths;
    for (int column = 0; column < QtVydrItemModel::ColumnCount; ++column)
        widths << QtVydrItemModel::ColumnWidth(column);
    // The widths are the least: a title or a device's text that needs more
    // gets it, and every column stays in sight.
    CTableView* table = m_pUi->tableWidgetDevice;
    table->SetColumnWidths(widths);
    table->SetColumnsFollowRows(true);
    table->SetColumnsInSight(true);
}

void QtVydr::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(GetSetUpUiWidget());
        m_pItemModel->RetranslateHeaders();
        m_pUi->lineEditPort_Password->clear();
        m_pUi->m_pDefaultPwdLEdit->clear();
    }
    CBaseDialog::changeEvent(event);
}

void QtVydr::OnStopVydr()
{
    if (!m_bSearching)
        return;
    m_bSearching = false;
    VYDR_Stop();
}

bool QtVydr::NeedFilter(unsigned int devType) const
{
    if (m_filter == NvrFilter)
        return !InRange(devType, 0x9F00, 0x9FFF);
    return InRange(devType, 0x4900, 0x49FF) || InRange(devType, 0x5900, 0x59FF) || InRange(devType, 0x9E00, 0x9EFF)
           || InRange(devType, 0x9F00, 0x9FFF) || InRange(devType, 0x6200, 0x62A0)
           || InRange(devType, 0x10400, 0x10109FF);
}

void QtVydr::customEvent(QEvent* event)
{
    if (event->type() != CVydrEvent::kType)
        return;
    auto* report = static_cast<CVydrEvent*>(event);
    const UiVYDR_DEVICE_INFO& info = report->m_devInfo;
    switch (report->m_nResult) {
    case VYDR_DEVICE_PRESENT:
    case VYDR_DEVICE_PRESENT_AGAIN:
        if (!NeedFilter(info.uDevType)) {
            m_strDeviList.append(info);
            OnDeviceOnline(info);
        }
        break;
    case VYDR_DEVICE_CHANGED:
        if (!NeedFilter(info.uDevType))
            OnDeviceUpdate(info);
        break;
    case VYDR_DEVICE_GONE:
        OnDeviceOffline(QString::fromLatin1(info.szSerialNum));
        break;
    default:
        break;
    }
}

void QtVydr::OnDeviceOnline(const UiVYDR_DEVICE_INFO& dev_info)
{
    ZORP_OutputDebug("[OL] Online info, Dev ip = %s.", dev_info.szIpAddr);
    QList<QStandardItem*> cells;
    for (int column = 0; column < QtVydrItemModel::ColumnCount; ++column)
        cells << new QStandardItem;
    m_pItemModel->appendRow(cells);
    UpdateDeviceTable(m_pItemModel->rowCount() - 1, dev_info.szSerialNum, dev_info.szIpAddr, dev_info.szTypeText,
                      dev_info.iPort, dev_info.szStartTime);
}

void QtVydr::UpdateDeviceTable(int row, const char* serial, const char* ip, const char* typeText, int port,
                               const char* startTime)
{
    if (!ip || !m_pItemModel || row < 0 || row >= m_pItemModel->rowCount())
        return;
    QStandardItemModel* model = m_pItemModel;
    if (model->item(row, QtVydrItemModel::ID)->text().isEmpty())
        model->item(row, QtVydrItemModel::ID)->setText(QString::asprintf("%03d", row + 1));
    if (typeText)
        model->item(row, QtVydrItemModel::DeviceType)->setText(QString::fromLatin1(typeText));
    QStandardItem* ipCell = model->item(row, QtVydrItemModel::IP);
    if (ipCell && !ipCell->text().isEmpty())
        ipCell->setText(QString::fromLatin1(ip));
    else
        model->setItem(row, QtVydrItemModel::IP, new CIpStandardItem(QString::fromLatin1(ip)));
    model->item(row, QtVydrItemModel::Port)->setText(QString::number(port));
    if (serial) {
        model->item(row, QtVydrItemModel::SerialNumber)->setText(QString::fromLatin1(serial));
        const bool added = DeviceIsAdded(serial);
        QStandardItem* cell = model->item(row, QtVydrItemModel::BeAdded);
        cell->setText(added ? tr("Yes") : tr("No"));
        cell->setData(added, Qt::UserRole);
    }
    if (startTime)
        model->item(row, QtVydrItemModel::StartTime)->setText(QString::fromLatin1(startTime));
    for (int column = 0; column < QtVydrItemModel::ColumnCount; ++column)
        if (QStandardItem* cell = model->item(row, column))
            cell->setEditable(false);
}

bool QtVydr::DeviceIsAdded(const char* pszSerial) const
{
    if (!pszSerial)
        return false;
    if (m_filter == NvrFilter) {
        if (!m_pNvrModel)
            return false;
        for (int row = 0; row < m_pNvrModel->rowCount(); ++row) {
            Zelvio::CHandle<Zelvio::CNVR> nvr = m_pNvrModel->GetNVR(row);
            try {
                auto object = nvr.CurrentLink();
                ZORP_Guard guard(object->m_mutex);
                if (strncmp(object->m_struNVR.Identifier, pszSerial, sizeof object->m_struNVR.Identifier) == 0)
                    return true;
            } catch (const Zelvio::CHandleException&) {
            }
        }
        return false;
    }
    if (!m_pDeviceModel)
        return !Zelvio::CDeviceMgr::Instance()->FindDeviceBySN(pszSerial).Empty();
    for (int row = 0; row < m_pDeviceModel->rowCount(); ++row) {
        Zelvio::CHandle<Zelvio::CDevice> device = m_pDeviceModel->GetDevice(row);
        try {
            auto object = device.CurrentLink();
            std::shared_lock<std::shared_mutex> lock(object->m_dataMutex);
            if (strncmp(object->m_struDevice.Identifier, pszSerial, sizeof object->m_struDevice.Identifier) == 0)
                return true;
        } catch (const Zelvio::CHandleException&) {
        }
    }
    return false;
}

void QtVydr::OnDeviceUpdate(const UiVYDR_DEVICE_INFO& dev_info)
{
    ZLOG(ERR, "[ovt][QtVydr::OnDeviceUpdate]dev_info.iPort = %d", dev_info.iPort);
    for (UiVYDR_DEVICE_INFO& record : m_strDeviList) {
        if (strcmp(record.szSerialNum, dev_info.szSerialNum) != 0)
            continue;
        memcpy(record.szIpAddr, dev_info.szIpAddr, sizeof record.szIpAddr);
        memcpy(record.szSubnetMask, dev_info.szSubnetMask, sizeof record.szSubnetMask);
        memcpy(record.szStartTime, dev_info.szStartTime, sizeof record.szStartTime);
        record.iPort = dev_info.iPort;
        break;
    }
    const QString serial = QString::fromLatin1(dev_info.szSerialNum);
    int row = -1;
    for (int r = 0; r < m_pItemModel->rowCount(); ++r) {
        if (m_pItemModel->item(r, QtVydrItemModel::SerialNumber)->text() == serial) {
            row = r;
            break;
        }
    }
    if (row < 0)
        return;
    UpdateDeviceTable(row, dev_info.szSerialNum, dev_info.szIpAddr, dev_info.szTypeText, dev_info.iPort,
                      dev_info.szStartTime);
    if (m_pUi->tableWidgetDevice->currentIndex().row() == row && SingleSelectedRow() == row)
        DeviceTableClicked(row, QtVydrItemModel::SerialNumber);
}

void QtVydr::OnDeviceOffline(QString strDeviceID)
{
    const int selected = SingleSelectedRow();
    const QByteArray serial = strDeviceID.toLatin1();
    const int rows = m_pItemModel->rowCount();
    for (int i = 0; i < m_strDeviList.size() && i < rows; ++i) {
        if (strcmp(m_strDeviList.at(i).szSerialNum, serial.constData()) != 0)
            continue;
        ZORP_OutputDebug("[OL] m_strDeviList.remove info, Dev ip = %s, Dev serialNum = %s.",
                         m_strDeviList.at(i).szIpAddr, m_strDeviList.at(i).szSerialNum);
        m_strDeviList.removeAt(i);
        if (i == selected)
            EnableRightInfo(false);
        break;
    }
    int row = 0;
    for (int step = 0; step < rows; ++step) {
        if (m_pItemModel->item(row, QtVydrItemModel::SerialNumber)->text() == strDeviceID) {
            m_pItemModel->removeRow(row);
            continue;
        }
        m_pItemModel->item(row, QtVydrItemModel::ID)->setText(QString::asprintf("%03d", row + 1));
        ++row;
    }
}

void QtVydr::SortTable(int iIndex)
{
    QHeaderView* header = m_pUi->tableWidgetDevice->header();
    header->setSortIndicatorShown(true);
    m_pItemModel->sort(iIndex, header->sortIndicatorOrder());
}

int QtVydr::SingleSelectedRow() const
{
    const QModelIndexList rows = m_pUi->tableWidgetDevice->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

void QtVydr::EnableRightInfo(bool enable)
{
    QWidget* editable[] = {m_pUi->lineEditSerial,         m_pUi->lineEditIPAddr,      m_pUi->lineEditIPMask,
                           m_pUi->lineEditPort,           m_pUi->lineEditPort_Password, m_pUi->m_pDefaultPwdLEdit,
                           m_pUi->pushButtonModifyNetwork, m_pUi->pushButtonModifyPassword};
    if (!enable) {
        QLineEdit* emptied[] = {m_pUi->lineEditMacAddr, m_pUi->lineEditSoftVersion, m_pUi->lineEditSerial,
                                m_pUi->lineEditIPAddr,  m_pUi->lineEditIPMask,      m_pUi->lineEditPort,
                                m_pUi->lineEditPort_Password, m_pUi->m_pDefaultPwdLEdit};
        for (QLineEdit* edit : emptied)
            edit->clear();
    }
    for (QWidget* widget : editable)
        widget->setEnabled(enable);
}

void QtVydr::OnDeviceTableClicked(const QModelIndex&)
{
    const int row = SingleSelectedRow();
    if (row < 0) {
        EnableRightInfo(false);
        return;
    }
    DeviceTableClicked(row, 0);
    EnableRightInfo(true);
}

void QtVydr::DeviceTableClicked(int row, int)
{
    if (row < 0 || row >= m_strDeviList.size() || row >= m_pItemModel->rowCount())
        return;
    const QByteArray serial = m_pItemModel->item(row, QtVydrItemModel::SerialNumber)->text().toLatin1();
    UiVYDR_DEVICE_INFO record = m_strDeviList.at(row);
    GetVydrDeviceInfo(record, serial.constData());
    QWidget* network[] = {m_pUi->lineEditIPAddr,        m_pUi->lineEditIPMask,
                          m_pUi->lineEditPort,          m_pUi->lineEditPort_Password,
                          m_pUi->m_pDefaultPwdLEdit,    m_pUi->pushButtonModifyNetwork,
                          m_pUi->pushButtonModifyPassword};
    const bool locked = InRange(record.uDevType, 0x9D00, 0x9FFF);
    for (QWidget* widget : network)
        widget->setEnabled(!locked);
    // What the device reports shows whole from its start ("V5.5.0 ..."):
    // the fields widen to it, the list beside them gives the room.
    qZelvio::ShowInField(m_pUi->lineEditSerial, FIELD(record, szSerialNum), kMostFieldWidth);
    qZelvio::ShowInField(m_pUi->lineEditMacAddr, FIELD(record, szMacAddr), kMostFieldWidth);
    qZelvio::ShowInField(m_pUi->lineEditSoftVersion, FIELD(record, szSoftVersion), kMostFieldWidth);
    m_pUi->lineEditIPAddr->setText(FIELD(record, szIpAddr));
    m_pUi->lineEditIPMask->setText(FIELD(record, szSubnetMask));
    m_pUi->lineEditPort->setText(QString::number(record.iPort));
}

bool QtVydr::GetVydrDeviceInfo(UiVYDR_DEVICE_INFO& info, const char* serial) const
{
    if (!serial)
        return false;
    for (const UiVYDR_DEVICE_INFO& record : m_strDeviList) {
        if (strcmp(record.szSerialNum, serial) == 0) {
            info = record;
            return true;
        }
    }
    return false;
}

void QtVydr::ShowTip(QWidget* field, const QString& text)
{
    CToolTip::ShowAtField(field, text);
}

void QtVydr::Toast(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

void QtVydr::ToastAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, this, true);
}

void QtVydr::OnModifyNetPara()
{
    const QModelIndex current = m_pUi->tableWidgetDevice->currentIndex();
    if (!current.isValid()) {
        Toast(tr("Please select a device."));
        return;
    }
    const QString ip = m_pUi->lineEditIPAddr->text().trimmed();
    if (ip.isEmpty()) {
        ShowTip(m_pUi->lineEditIPAddr, tr("IP address cannot be empty."));
        return;
    }
    // The record has only the IPv4 field for the new address.
    if (!qZelvio::ParseIp4(ip)) {
        ShowTip(m_pUi->lineEditIPAddr, tr("IP Address not correct."));
        return;
    }
    const QString mask = m_pUi->lineEditIPMask->text().trimmed();
    if (mask.isEmpty()) {
        ShowTip(m_pUi->lineEditIPMask, tr("Subnet mask cannot be empty."));
        return;
    }
    if (!qZelvio::IsNetMask(mask)) {
        ShowTip(m_pUi->lineEditIPMask, tr("Subnet Mask not correct."));
        return;
    }
    bool number = false;
    const int port = m_pUi->lineEditPort->text().trimmed().toInt(&number);
    if (!number || port < 2000 || port > 65535) {
        ShowTip(m_pUi->lineEditPort, tr("Device port ranges from 2000 to 65535."));
        return;
    }

    VYDR_NET_PARAM param {};
    SetText(param.szIpv4, qZelvio::ConvertFromUnicodeByteArray(ip, true));
    SetText(param.szMask, qZelvio::ConvertFromUnicodeByteArray(mask, true));
    UiVYDR_DEVICE_INFO record;
    if (GetVydrDeviceInfo(record, m_pUi->lineEditSerial->text().toLatin1().constData())) {
        SetText(param.szGateway, QByteArray(record.szGateway, int(strnlen(record.szGateway, sizeof record.szGateway))));
        SetText(param.szIpv6, QByteArray(record.szIpv6Addr, int(strnlen(record.szIpv6Addr, sizeof record.szIpv6Addr))));
        SetText(param.szIpv6Gateway,
                QByteArray(record.szIpv6Gateway, int(strnlen(record.szIpv6Gateway, sizeof record.szIpv6Gateway))));
        param.byEcho1 = record.byParam1;
        param.byEcho2 = record.byParam2;
    }
    param.uPort = uint16_t(port);
    const QByteArray mac = m_pUi->lineEditMacAddr->text().trimmed().toLatin1();
    QByteArray password = m_pUi->lineEditPort_Password->text().trimmed().toLatin1();
    const int done = VYDR_ModifyDeviceNetParam(mac.constData(), password.constData(), &param);
    password.fill('\0');
    if (done != 1) {
        ToastAndEvent(tr("Modify network parameter failed!"));
        return;
    }
    const int row = current.row();
    const QByteArray ipText = ip.toLatin1();
    UpdateDeviceTable(row, nullptr, ipText.constData(), nullptr, port, nullptr);
    const QString serial = m_pItemModel->item(row, QtVydrItemModel::SerialNumber)->text();
    for (UiVYDR_DEVICE_INFO& entry : m_strDeviList) {
        if (QString::fromLatin1(entry.szSerialNum) != serial)
            continue;
        SetText(entry.szIpAddr, ipText);
        SetText(entry.szSubnetMask, mask.toLatin1());
        entry.iPort = port;
        break;
    }
    Toast(tr("Modify network parameter succeed."));
}

void QtVydr::OnDefaultPassword()
{
    if (!m_pUi->tableWidgetDevice->currentIndex().isValid()) {
        Toast(tr("Please select a device."));
        return;
    }
    const QString code = m_pUi->m_pDefaultPwdLEdit->text();
    if (code.isEmpty()) {
        ShowTip(m_pUi->m_pDefaultPwdLEdit, tr("Password cannot be empty."));
        return;
    }
    const QByteArray serial = m_pUi->lineEditSerial->text().toLatin1();
    QByteArray latin = code.toLatin1();
    const int done = VYDR_ResetDefaultPasswd(serial.constData(), latin.constData());
    latin.fill('\0');
    if (done == 1)
        Toast(tr("Restore default password succeed."));
    else
        ToastAndEvent(tr("Restore default password failed!"));
}

void QtVydr::OnManualUpdate()
{
    VYDR_SendInquiry();
}

void QtVydr::OnCancel()
{
    emit CancleBtn_Clicked();
}

void QtVydr::OnSelectDev()
{
    QModelIndexList rows = m_pUi->tableWidgetDevice->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        Toast(tr("Please select a device."));
        return;
    }
    std::sort(rows.begin(), rows.end(), qZelvio::SortIndexByRow);
    m_selectDevList.clear();
    for (int i = rows.size() - 1; i >= 0; --i) {
        const int row = rows.at(i).row();
        if (!rows.at(i).isValid() || row >= m_pItemModel->rowCount())
            continue;
        if (m_pItemModel->item(row, QtVydrItemModel::BeAdded)->data(Qt::UserRole).toBool())
            continue;
        UiVYDR_DEVICE_INFO record;
        const QByteArray serial = m_pItemModel->item(row, QtVydrItemModel::SerialNumber)->text().toLatin1();
        if (GetVydrDeviceInfo(record, serial.constData()))
            m_selectDevList.append(record);
    }
    if (m_selectDevList.isEmpty()) {
        Toast(rows.size() == 1 ? tr("This device already exist.") : tr("These devices already exist."));
        return;
    }
    const QString question =
        rows.size() == 1 ? tr("Are you sure you want to add this device?") : tr("Are you sure you want to add these devices?");
    if (CWarningDlg::CheckMessageInfo(tr("Information"), question, this) == QDialog::Accepted)
        emit SelectDevBtn_Clicked();
}
