#include "CViewStoregeManager.h"

#include "CBaseFrame.h"
#include "CPlainPage.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "ControlPanel/CControlPanelFrame.h"
#include "DeviceManage/CDeviceManage.h"
#include "ElectronicMap/CElectronicMap.h"
#include "EventSearch/CEventSearch.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "Playback/CPlayBackWidget.h"
#include "ImportView/CImportStream.h"
#include "LocalLog/CLocalLogWidget.h"
#include "NVRMgr/CNVRManage.h"
#include "SMSMgr/CSMSManage.h"
#include "StreamConfig/CStreamConfig.h"
#include "UserManage/CUserManagement.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

using Type = qZelvio::struFrameTypeData;

namespace {

const FieldInfo struView_Fields[16] = {
    {"Control\nPanel", "Control-Panel.png", "", "Control Panel", "ico_Control-Panel.png", Type::ControlPanel},
    {"Main\nView", "Main-View.png", "Main-View_hover.png", "Main View", "ico_Main-View.png", Type::MainView},
    {"Main\nView", "Main-View.png", "Main-View_hover.png", "Main View(2)", "ico_Main-View.png", Type::MainView2},
    {"Main\nView", "Main-View.png", "Main-View_hover.png", "Main View(3)", "ico_Main-View.png", Type::MainView3},
    {"Main\nView", "Main-View.png", "Main-View_hover.png", "Main View(4)", "ico_Main-View.png", Type::MainView4},
    {"Emap\nView", "Map-View.png", "Map-View_hover.png", "Emap View", "ico_Map-View.png", Type::EmapView},
    {"Event\nSearch", "Event-Search.png", "Event-Search_hover.png", "Event Search", "ico_Event-Search.png",
     Type::EventSearch},
    {"Playback", "PlayBack.png", "PlayBackHover.png", "Playback", "PlayBackTab.png", Type::Playback},
    {"Camera\nImport", "Stream-Import.png", "Stream-Import_hover.png", "Camera Import", "ico_Stream-Import.png",
     Type::CameraImport},
    {"Local\nLog Search", "Local-log-search.png", "Local-log-search_hover.png", "Local Log Search",
     "ico_Local-log-search.png", Type::LocalLogSearch},
    {"User\nManagement", "User-Management.png", "User-Management_hover.png", "User Management",
     "ico_User-Management.png", Type::UserManagement},
    {"Device\nManagement", "DVR-Management.png", "DVR-Management_hover.png", "Device Management",
     "ico_DVR-Management.png", Type::DeviceManagement},
    {"Camera\nConfiguration", "Stream-Config.png", "Stream-Config_hover.png", "Camera Configuration",
     "ico_Stream-Config.png", Type::CameraConfiguration},
    {"System\nOption", "System-Option.png", "System-Option_hover.png", "System Option", "ico_System-Option.png",
     Type::SystemOption},
    {"Alarm\nEvent", "AlarmEvent.png", QString(26, QChar(' ')), "Alarm Event", "ico_AlarmEvent.png",
     Type::AlarmEvent},
    {"", "", "", "", "", -1},
};

// Pages opened from the device page, a restored layout or ShowView, which
// the control panel does not list and the start does not make: their tabs
// still carry a name and an icon.
const FieldInfo kServerPageFields[] = {
    {"NVR\nManagement", "DVR-Management.png", "DVR-Management_hover.png", "NVR Management",
     "ico_DVR-Management.png", Type::NVRManagement},
    {"Stream Media\nServer", "DVR-Management.png", "DVR-Management_hover.png", "Stream Media Server",
     "ico_DVR-Management.png", Type::SMSManagement},
};

// The class of each page type. Until a subsystem brings its page, its type
// is a plain page carrying the class's name; each subsystem puts its own
// constructor in here.
struct PageClass {
    int type;
    const char* className;
};
const PageClass kPageClasses[] = {
    {Type::ControlPanel, "CControlPanelFrame"},
    {Type::MainView, "CMainViewMulit"},
    {Type::MainView2, "CMainViewMulit"},
    {Type::MainView3, "CMainViewMulit"},
    {Type::MainView4, "CMainViewMulit"},
    {Type::EmapView, "CElectronicMap"},
    {Type::EventSearch, "CEventSearch"},
    {Type::Playback, "CPlayBackWidget"},
    {Type::CameraImport, "CImportStream"},
    {Type::LocalLogSearch, "CLocalLogWidget"},
    {Type::UserManagement, "CUserManagement"},
    {Type::DeviceManagement, "CDeviceManage"},
    {Type::NVRManagement, "CNVRManage"},
    {Type::SMSManagement, "CSMSManage"},
    {Type::CameraConfiguration, "CStreamConfig"},
    {Type::AlarmEvent, "CAlarmEvent"},
};

CBaseFrame* CreatePage(int type)
{
    switch (type) {
    case Type::ControlPanel:
        return new CControlPanelFrame(nullptr, CBaseFrame::FormLater());
    case Type::AlarmEvent:
        return new CAlarmEvent;
    case Type::EventSearch:
        return new CEventSearch(nullptr, CBaseFrame::FormLater());
    // The dearest forms wait for their pages' first showing.
    case Type::CameraConfiguration:
        return new CStreamConfig(nullptr, CBaseFrame::FormLater());
    case Type::MainView:
    case Type::MainView2:
    case Type::MainView3:
    case Type::MainView4:
        // The container made the four pages; they registered themselves.
        return CMainViewContainer::Instance()->GetMainView(type);
    case Type::DeviceManagement:
        return new CDeviceManage(nullptr, CBaseFrame::FormLater());
    case Type::CameraImport:
        return new CImportStream(nullptr, CBaseFrame::FormLater());
    case Type::UserManagement:
        return new CUserManagement(nullptr, CBaseFrame::FormLater());
    case Type::EmapView:
        return new CElectronicMap(nullptr, CBaseFrame::FormLater());
    case Type::Playback:
        return new CPlayBackWidget(nullptr, CBaseFrame::FormLater());
    case Type::NVRManagement:
        return new CNVRManage;
    case Type::SMSManagement:
        return new CSMSManage;
    case Type::LocalLogSearch:
        return new CLocalLogWidget(nullptr, CBaseFrame::FormLater());
    default:
        break;
    }
    for (const PageClass& page : kPageClasses) {
        if (page.type == type)
            return new CPlainPage(CBaseFrame::FrameType(type), QString::fromLatin1(page.className));
    }
    return nullptr;
}

}  // namespace

CViewStoregeManager::~CViewStoregeManager()
{
    Clear();
}

const FieldInfo* CViewStoregeManager::GetFieldInfos(int which)
{
    return which == 0 ? struView_Fields : nullptr;
}

const FieldInfo* CViewStoregeManager::FindField(int type)
{
    for (const FieldInfo* field = struView_Fields; field->iType != -1; ++field) {
        if (field->iType == type)
            return field;
    }
    for (const FieldInfo& field : kServerPageFields) {
        if (field.iType == type)
            return &field;
    }
    return nullptr;
}

void CViewStoregeManager::InitAView(int row)
{
    if (row < 0 || row >= GetInitViewNum())
        return;
    const int type = struView_Fields[row].iType;
    // The live view's pages after the first come at their first opening.
    if (CMainViewContainer::GetMainViewIndex(type) > 0)
        return;
    CreatViewByType(type);
}

void CViewStoregeManager::InitViews()
{
    for (int row = 0; struView_Fields[row].iType != -1; ++row)
        InitAView(row);
}

CBaseFrame* CViewStoregeManager::CreatViewByType(int type)
{
    if (CBaseFrame* view = GetViewByType(type))
        return view;
    // The page's constructor registers it.
    return CreatePage(type);
}

CBaseFrame* CViewStoregeManager::GetViewByType(int type) const
{
    for (const QPointer<CBaseFrame>& view : m_vecViews) {
        if (view && int(view->GetType()) == type)
            return view.data();
    }
    return nullptr;
}

std::vector<CBaseFrame*> CViewStoregeManager::GetAllViews() const
{
    std::vector<CBaseFrame*> views;
    for (const QPointer<CBaseFrame>& view : m_vecViews) {
        if (view)
            views.push_back(view.data());
    }
    return views;
}

void CViewStoregeManager::StoreView(CBaseFrame* view)
{
    if (!view)
        return;
    for (const QPointer<CBaseFrame>& stored : m_vecViews) {
        if (stored.data() == view)
            return;
    }
    m_vecViews.emplace_back(view);
}

void CViewStoregeManager::RemoveViewByType(CBaseFrame* view)
{
    for (auto it = m_vecViews.begin(); it != m_vecViews.end(); ++it) {
        if (it->data() == view) {
            m_vecViews.erase(it);
            return;
        }
    }
}

void CViewStoregeManager::Clear()
{
    // Each deletion takes the page's own entry out: delete from a copy.
    std::vector<QPointer<CBaseFrame>> views = m_vecViews;
    for (QPointer<CBaseFrame>& view : views) {
        if (view)
            delete view.data();
    }
    m_vecViews.clear();
}

void CViewStoregeManager::ShowView(int type)
{
    CreatViewByType(type);
    ClientRestoreMgr* layout = ClientRestoreMgr::Instance();
    int window = layout->FindValue(FrameType(type));
    if (window < 0)
        window = 0;
    layout->SetCurrentValue(window, FrameType(type));
    // The page frame shows it; frames offer ShowPageByType(int) as a slot.
    if (QWidget* frame = layout->GetWndById(window))
        QMetaObject::invokeMethod(frame, "ShowPageByType", Qt::DirectConnection, Q_ARG(int, type));
}

void CViewStoregeManager::ShowPickedView(int type, QWidget* parent, const char* context)
{
    if (type == Type::MainView) {
        type = GetRealMainViewType();
        CMainViewContainer* mainViews = CMainViewContainer::Instance();
        bool cycling = false;
        if (!mainViews->CanOpenMainView(type, cycling)) {
            const int answer = CWarningDlg::CheckMessageInfo(
                QCoreApplication::translate(context, "Information"),
                QCoreApplication::translate(context,
                                            "This operation will stop all cycle preview, do you want continue?"),
                parent);
            if (answer != QDialog::Accepted)
                return;
            mainViews->StopAllCycle();
        }
    }
    ShowView(type);
}

bool CViewStoregeManager::SelectView(int type)
{
    ClientRestoreMgr* layout = ClientRestoreMgr::Instance();
    const int window = layout->FindValue(FrameType(type));
    QWidget* frame = window >= 0 ? layout->GetWndById(window) : nullptr;
    if (!frame)
        return false;
    layout->SetCurrentValue(window, FrameType(type));
    qZelvio::CCustomEvent select(qZelvio::EventSelectPage);
    select.SetData(type, qZelvio::KeyPageType);
    QCoreApplication::sendEvent(frame, &select);
    return true;
}

void CViewStoregeManager::ShowViewsAfterGuide()
{
    ShowView(Type::ControlPanel);
    CMainViewContainer* mainViews = CMainViewContainer::Get();
    CMainViewMulit* page = mainViews ? mainViews->GetMainView(Type::MainView) : nullptr;
    const bool working = page && page->IsOpened() && (page->IsAnyWindowWorking() || page->IsMultiCyclePreview());
    // Showing the main view starts the first group on it.
    if (!working || !SelectView(Type::MainView))
        ShowView(Type::MainView);
}

int CViewStoregeManager::GetRealMainViewType() const
{
    static const int kMainViews[] = {Type::MainView, Type::MainView2, Type::MainView3, Type::MainView4};
    ClientRestoreMgr* layout = ClientRestoreMgr::Instance();
    for (int type : kMainViews) {
        if (layout->FindValue(FrameType(type)) == 0)
            return type;
    }
    for (int type : kMainViews) {
        if (layout->FindValue(FrameType(type)) == -1)
            return type;
    }
    return Type::MainView;
}

QString CViewStoregeManager::GetTabNameByType(int type)
{
    const FieldInfo* field = FindField(type);
    if (!field)
        return QString();
    return QCoreApplication::translate("Mivano Ovanta Cirrel Client", field->qstrTabName.toLocal8Bit().constData());
}

QString CViewStoregeManager::GetTabIconByType(int type)
{
    const FieldInfo* field = FindField(type);
    return field ? QStringLiteral(":images/Tab/") + field->qstrTabIcon : QString();
}

QString CViewStoregeManager::GetItemIconByType(int type)
{
    const FieldInfo* field = FindField(type);
    return field ? field->qstrIcon : QString();
}

QString CViewStoregeManager::GetItemHoverIconByType(int type)
{
    const FieldInfo* field = FindField(type);
    return field ? field->qstrHoverIcon : QString();
}

void CViewStoregeManager::ShowSystemOptionWidget(int index)
{
    if (QWidget* frame = ClientRestoreMgr::Instance()->GetWndById(0))
        QMetaObject::invokeMethod(frame, "OnOpenSystem", Qt::DirectConnection, Q_ARG(int, index));
}
