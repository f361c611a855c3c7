#include "CAddDeviceThread.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Dialog/ChaseDialog.h"
#include "ClientConfig/CTemporaryMgr.h"
#include "ImportRelated/CImportReporter.h"
#include "ImportRelated/CImportRule.h"
#include "ImportRelated/GuiThreadCall.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/NVRModel.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEventLoop>

#include <cstring>
#include <exception>
#include <shared_mutex>

using Zelvio::CDevice;
using Zelvio::CHandle;
using Zelvio::CNVR;
using Zelvio::tagOperationLog;

namespace {

QString Translate(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString IpText(const UiVYDR_DEVICE_INFO& record)
{
    return QString::fromLatin1(record.szIpAddr, int(strnlen(record.szIpAddr, sizeof record.szIpAddr)));
}

void AddLoginError(uint64_t code, uint32_t wanted1, uint32_t wanted2)
{
    const uint32_t low = uint32_t(code & 0xFFFFFFFFu);
    if (low != wanted1 && low != wanted2)
        return;
    const QString text = Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(uint32_t(code >> 32), low);
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowEventInformation(text, false);
}

void Remember(const char* userKey, const char* passwordKey, const QString& user, const QString& password)
{
    CTemporaryMgr* store = Zelvio::CSingleton<CTemporaryMgr>::Instance();
    store->SetValue(QString::fromLatin1(userKey), user);
    // Kept only in protected form by the store.
    store->SetValue(QString::fromLatin1(passwordKey), password);
}

}  // namespace

CAddDeviceThread::CAddDeviceThread(const QList<UiVYDR_DEVICE_INFO>& list, const QString& userName,
    const QString& password, int kind, bool import)
    : m_devList(list), m_strUserName(userName), m_strPassword(password), m_nKind(kind), m_bImport(import)
{
}

CAddDeviceThread::~CAddDeviceThread()
{
    stop();
    WaitServing();
}

void CAddDeviceThread::WaitServing()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && isRunning()) {
        // The worker may be waiting for the GUI thread right now.
        QEventLoop loop;
        connect(this, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        if (!isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    wait();
}

void CAddDeviceThread::stop()
{
    m_bStop.store(true);
}

void CAddDeviceThread::OnStopThread()
{
    stop();
}

int CAddDeviceThread::ModelRows(int number)
{
    int rows = 0;
    qZelvio::RunOnGuiThread([number, &rows]() {
        if (QAbstractItemModel* model = CModelManager::Instance()->GetModel(number))
            rows = model->rowCount();
    });
    return rows;
}

void CAddDeviceThread::run()
{
    if (m_nKind == KindNVR)
        AddNVR();
    else if (m_nKind == KindDevice)
        AddDVR();
    // Emitted from the GUI thread while this one waits, like every model
    // change: Qt's queued events would hand the results over in a way race
    // checkers cannot see, and the receivers read them before run returns.
    qZelvio::RunOnGuiThread([this]() {
        emit SignalAddEnd(m_listAddedDevlsh, m_addFailedList, m_bMax);
        if (m_nKind == KindDevice && m_bImport)
            emit SignalImportEnd(m_importFailedList);
        emit SignalOver();
    });
}

void CAddDeviceThread::AddDVR()
{
    AddRecords(
        CModelManager::Device, kMaxDevices, tagOperationLog::AddDevice, QT_TRANSLATE_NOOP("QObject", "Add Device"));
}

void CAddDeviceThread::AddNVR()
{
    AddRecords(CModelManager::NVR, kMaxNVRs, tagOperationLog::AddNVR, QT_TRANSLATE_NOOP("QObject", "Add NVR"));
}

void CAddDeviceThread::AddRecords(int model, int limit, int logType, const char* logText)
{
    m_bMax = false;
    for (int i = 0; i < m_devList.size(); ++i) {
        if (ModelRows(model) >= limit) {
            m_bMax = true;
            // An NVR batch tells the limit alone.
            if (m_nKind == KindDevice)
                SkipFrom(i);
            return;
        }
        const QString address = IpText(m_devList[i]);
        if (!AddDev(address, address, static_cast<unsigned short>(m_devList[i].iPort), m_strUserName, m_strPassword)) {
            m_addFailedList << address;
            continue;
        }
        tagOperationLog row = qZelvio::MakeOperationLog(tagOperationLog::LogTypeEnum(logType), Translate(logText));
        if (m_nKind == KindDevice) {
            m_listAddedDevlsh << m_nLastDevLsh;
            row.DeviceLSH = m_nLastDevLsh;
        }
        qZelvio::AddOperationLog(row);
    }
}

void CAddDeviceThread::SkipFrom(int first)
{
    // Records the limit left out are named, so the operator sees the batch
    // was cut short.
    for (int i = first; i < m_devList.size(); ++i)
        m_addFailedList << IpText(m_devList[i]);
}

bool CAddDeviceThread::AddDev(const QString& name, const QString& address, unsigned short port,
    const QString& userName, const QString& password)
{
    const QChar quote = QLatin1Char('\'');
    if (m_bStop.load() || address.isEmpty() || userName.isEmpty() || address.contains(quote)
        || userName.contains(quote) || password.contains(quote) || port == 0)
        return false;
    return m_nKind == KindNVR ? AddOneNVR(name, address, port, userName, password)
                              : AddOneDevice(name, address, port, userName, password);
}

bool CAddDeviceThread::AddOneDevice(const QString& name, const QString& address, unsigned short port,
    const QString& userName, const QString& password)
{
    Zelvio::CDeviceMgr* devices = Zelvio::CDeviceMgr::Instance();
    const std::string name8 = qZelvio::ConvertFromUnicodeQString(name);
    const std::string address8 = qZelvio::ConvertFromUnicodeQString(address);
    if (!devices->FindDevice(name8).Empty() || !devices->FindDevice(address8, port).Empty())
        return false;
    if (!qZelvio::ParseIp4(address) && !qZelvio::ParseIpv6(address))
        return false;
    const CHandle<CDevice> device = devices->CreateDeviceByIP(
        name8, address8, port, qZelvio::ConvertFromUnicodeQString(userName), password.toLatin1().toStdString(), "");
    if (device.Empty())
        return false;
    try {
        const bool online = device->Login();
        if (!online)
            AddLoginError(device->GetLastErrorCode(), CDevice::ERROR_NOT_ENCODER, CDevice::ERROR_DEVICE_EXISTS);
        qZelvio::RunOnGuiThread([device]() {
            if (auto* model = qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device)))
                model->AddDevice(device);
        });
        Zelvio::CAlarmMgr::Instance()->OnGuard(device);
        {
            std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
            m_nLastDevLsh = device->m_struDevice.LSH;
        }
        Remember("Device/UserName", "Device/Password", userName, password);
        if (m_bImport) {
            m_strErrPrefix = address + QStringLiteral(": ");
            if (online)
                ImportDeviceToGroup(device);
            else
                m_importFailedList << m_strErrPrefix + Translate("Failed to connect to the device.");
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CAddDeviceThread::AddOneNVR(const QString& name, const QString& address, unsigned short port,
    const QString& userName, const QString& password)
{
    Zelvio::CNVRMgr* nvrs = Zelvio::CNVRMgr::Instance();
    const std::string name8 = qZelvio::ConvertFromUnicodeQString(name);
    const std::string address8 = qZelvio::ConvertFromUnicodeQString(address);
    if (!nvrs->FindNVR(name8).Empty() || !nvrs->FindNVR(address8, port).Empty())
        return false;
    if (!qZelvio::ParseIp4(address))
        return false;
    const CHandle<CNVR> nvr = nvrs->CreateNVRByIP(
        name8, address8, port, qZelvio::ConvertFromUnicodeQString(userName), password.toLatin1().toStdString());
    if (nvr.Empty())
        return false;
    try {
        if (!nvr->Login())
            AddLoginError(nvr->GetLastErrorCode(), CNVR::ERROR_NOT_NVR, CNVR::ERROR_NVR_EXISTS);
        qZelvio::RunOnGuiThread([nvr]() {
            if (auto* model = qobject_cast<NVRModel*>(CModelManager::Instance()->GetModel(CModelManager::NVR)))
                model->AddNVR(nvr);
        });
        Zelvio::CAlarmMgr::Instance()->OnGuard(nvr);
        Remember("NVR/UserName", "NVR/Password", userName, password);
    } catch (const std::exception&) {
        // Like a device: a record that threw is listed as failed.
        return false;
    }
    return true;
}

void CAddDeviceThread::ImportDeviceToGroup(const CHandle<CDevice>& device)
{
    CImportListReporter reasons;
    reasons.SetPrefix(m_strErrPrefix);
    CImportRule rule(reasons, CImportRule::BatchAdd);
    rule.ImportDeviceToGroup(device);
    m_importFailedList << reasons.Texts();
}

bool CAddDeviceThread::RunBehindWait(QWidget* parent, const QString& text)
{
    qRegisterMetaType<QList<unsigned int>>("QList<unsigned int>");
    ChaseDialog wait(parent, QStringLiteral(":/images/Loading.gif"), text, true);
    connect(this, &CAddDeviceThread::SignalOver, &wait, &ChaseDialog::SetStopChase);
    connect(&wait, &ChaseDialog::SignalCancel, this, &CAddDeviceThread::OnStopThread);
    start();
    const bool finished = wait.exec() != QDialog::Rejected;
    if (!finished) {
        disconnect(this, &CAddDeviceThread::SignalAddEnd, nullptr, nullptr);
        disconnect(this, &CAddDeviceThread::SignalImportEnd, nullptr, nullptr);
    }
    stop();
    WaitServing();
    return finished;
}

QString CAddDeviceThread::FailureReport(const QStringList& failed, bool limit)
{
    // A batch the limit cut short is no success, even with nothing failed.
    if (failed.isEmpty() && !limit)
        return QString();
    QString text = Translate("Add failed!");
    if (limit)
        text += QLatin1Char(' ') + Translate("Devices number already achieved maximum.");
    text += QLatin1Char(' ') + Translate("The failed device(s) are:");
    for (const QString& entry : failed)
        text += QLatin1Char('\n') + entry;
    return text;
}
