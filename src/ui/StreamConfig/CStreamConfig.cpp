// The page frame: construction, choosing the current camera, switching
// pages and the check for unsaved changes.
#include "CStreamConfig.h"

#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "BusinessRelated/UserPrivilege.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"
#include "Widget/CPushButton.h"
#include "liveview/CPTZControlWnd.h"

#include "Public/CScheduleComBoBox.h"
#include "Widget/CSlider.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QWheelEvent>

using Zelvio::CHandle;
using Zelvio::tagPermissionData;

namespace {

const char* const kSelectedLook =
    "QToolButton{border-image: url(:/images/StreamConfig/Setting/btn_selected_background.png);}";
const char* const kUnselectedLook = "QToolButton{border: transparent;}";

// The question before a page with changes is left, by page number.
const char* const kChangeQuestions[CStreamConfig::kPageCount] = {
    nullptr,
    QT_TRANSLATE_NOOP("CStreamConfig", "Quality settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Record settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Display settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Motion settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Tampering settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Video Loss settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "PTZ settings modified, do you want to save now?"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Connection settings modified, do you want to save now?"),
};

CHandle<Zelvio::CChannel> ChannelOf(const CStreamConfig::HStream& camera)
{
    if (camera.Empty())
        return {};
    return camera->m_hChannel;
}

}  // namespace

CStreamConfig::CStreamConfig(QWidget* parent) : CStreamConfig(parent, FormLater())
{
    EnsureForm();
}

CStreamConfig::CStreamConfig(QWidget* parent, FormLater later) : CBaseFrame(parent, later)
{
    setObjectName(QStringLiteral("CStreamConfig"));
}

CStreamConfig::CStreamConfig(QWidget* parent, const StreamConfigPageList& pages) : CBaseFrame(parent)
{
    Construct(pages);
}

CStreamConfig::~CStreamConfig()
{
    // Pages hold connections to the form's widgets: they go first.
    m_pages.clear();
    if (m_pPreview)
        m_pPreview->OnClose();
}

void CStreamConfig::MakeForm()
{
    Construct(StreamConfigPages());
}

Ui_CStreamConfigClass* CStreamConfig::Form() const
{
    const_cast<CStreamConfig*>(this)->EnsureForm();
    return m_pUi.get();
}

CStreamConfigPage& CStreamConfig::PageLogic(int page) const
{
    const_cast<CStreamConfig*>(this)->EnsureForm();
    return *m_pages[size_t(page - 1)];
}

void CStreamConfig::Construct(const StreamConfigPageList& pages)
{
    setObjectName(QStringLiteral("CStreamConfig"));
    m_pUi = std::make_unique<Ui_CStreamConfigClass>();
    m_pUi->setupUi(this);
    m_pUi->m_lineEdit_CameraName->setValidator(new CDeviceRegExpValidator(32, this));
    m_iLanguage = Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetIntConfig(ClientConfigMgr::Translator);

    m_pUi->m_pGroupStreamCmb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pUi->m_pGroupStreamCmb->view()->setMinimumWidth(300);

    m_pUi->m_pcomboBox_AudioInputType->clear();
    m_pUi->m_pcomboBox_AudioInputType->addItem(tr("mic in"), 0);
    m_pUi->m_pcomboBox_AudioInputType->addItem(tr("line in"), 1);

    for (int page = PagePicture; page <= PageConnection; ++page)
        connect(PageButton(page), &QToolButton::clicked, this, &CStreamConfig::ClickedLeftBtn);
    connect(m_pUi->btnPrivacy, &QToolButton::clicked, this, &CStreamConfig::ClickedLeftBtn);
    connect(m_pUi->m_pBtnDvrCfg, &QPushButton::clicked, this, &CStreamConfig::OnBtnDvrCfgClick);
    connect(m_pUi->m_pBtnSMSMgt, &QPushButton::clicked, this, &CStreamConfig::OnBtnSMSMgtClick);
    connect(m_pUi->m_pBtnNVRMgt, &QPushButton::clicked, this, &CStreamConfig::OnBtnNVRMgtClick);
    connect(m_pUi->m_pBtnCCDParam, &QPushButton::clicked, this, &CStreamConfig::OnBtnCCDParamClick);
    for (QPushButton* copy : { m_pUi->m_pbtnQalityCopy, m_pUi->m_pbtnScheduleCopy, m_pUi->m_pbtnDisplayCopy,
                               m_pUi->m_pbtnPTZCopy, m_pUi->m_pbtnConnectionCopy })
        connect(copy, &QPushButton::clicked, this, &CStreamConfig::ClickedCopytoBtn);
    m_pUi->m_pVideoEffectModeLabel->hide();
    m_pUi->m_pVideoEffectModeCmb->hide();
    connect(m_pUi->m_pGroupStreamCmb, &CGroupComboBox::SignalCurrentIndexChanged, this,
            &CStreamConfig::OnSelectedStreamChanged);
    m_pUi->btnPrivacy->hide();
    m_pUi->btnHostDevice->hide();
    m_pSelectedBtn = m_pUi->btnPicture;
    m_pSelectedBtn->setStyleSheet(QString::fromLatin1(kSelectedLook));
    m_pUi->stackedWidget->setCurrentWidget(m_pUi->pagePicture);

    InitialControls();
    ConnectControls();

    const CStreamConfigPage::Context context { *this, *m_pUi, m_state };
    m_pages.resize(kPageCount);
    for (const StreamConfigPageEntry& entry : pages) {
        if (entry.number >= PagePicture && entry.number <= PageConnection)
            m_pages[size_t(entry.number - 1)] = entry.make(context);
    }
    for (int page = PagePicture; page <= PageConnection; ++page) {
        if (!m_pages[size_t(page - 1)])
            m_pages[size_t(page - 1)] = std::make_unique<CStreamConfigPage>(context, page);
    }

    if (!m_pUi->m_pGroupStreamCmb->GetCurrentIndex().isValid())
        ShowNullStreamInfo();
    if (QAbstractItemModel* servers = CModelManager::Instance()->GetModel(CModelManager::SMS))
        m_pUi->m_pSMSCBox->setModel(servers);
    connect(this, &CStreamConfig::SetAccessCameraInfo, this, &CStreamConfig::OnSetAccessCameraInfo);

    // The server pages are reached from here, so their buttons show; the
    // Connection page's server choice and the Schedule page's NVR name stay
    // for their pages to show.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ m_pUi->m_pcheckBox_Connection_UseSMS, m_pUi->label_364,
                                                            m_pUi->m_pSMSCBox, m_pUi->label_UseNVR,
                                                            m_pUi->label_NVRName })
        hidden->hide();
}

void CStreamConfig::ConnectControls()
{
    const std::pair<QPushButton*, void (CStreamConfig::*)()> saves[] = {
        { m_pUi->m_pbtnQalitySave, &CStreamConfig::OnBtnSaveQuality },
        { m_pUi->m_pbtnScheduleSave, &CStreamConfig::OnBtnSaveSchedule },
        { m_pUi->m_pbtnDisplaySave, &CStreamConfig::OnBtnSaveDisplay },
        { m_pUi->m_pbtnMotionSave, &CStreamConfig::OnBtnSaveMotion },
        { m_pUi->m_pbtnCoverSave, &CStreamConfig::OnBtnSaveCover },
        { m_pUi->m_pbtnVideoLossSave, &CStreamConfig::OnBtnSaveVideoLoss },
        { m_pUi->m_pbtnPTZSave, &CStreamConfig::OnBtnSavePTZ },
        { m_pUi->m_pbtnConnectionSave, &CStreamConfig::OnBtnSaveConnection },
    };
    for (const auto& save : saves)
        connect(save.first, &QPushButton::clicked, this, save.second);
    connect(m_pUi->m_pcomboBox_DrawMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CStreamConfig::DrawModeCombChanged);
    // The drawing follows the enable boxes before their pages read anything.
    for (QCheckBox* enable : { m_pUi->m_pcheckBox_Tampering, m_pUi->m_pcheckBox_Motion, m_pUi->m_pcheckBox_Cover })
        connect(enable, &QCheckBox::stateChanged, this, &CStreamConfig::OnDrawEnableChanged);
    connect(m_pUi->m_pbtnWhole, &QToolButton::clicked, this, &CStreamConfig::OnBtnWholeArea);
    connect(m_pUi->m_pbtnDelete, &QToolButton::clicked, this, &CStreamConfig::OnBtnDelet);
    connect(m_pUi->m_pbtnDeleteAll, &QToolButton::clicked, this, &CStreamConfig::OnBtnDeletAll);
    connect(m_pPreview, &CStreamPreviewWnd::SignalPreviewStopped, this, &CStreamConfig::OnPreviewStopped);
    connect(m_pPreview, &CStreamPreviewWnd::SingalPreviewStarted, this, &CStreamConfig::OnPreviewStarted);
    connect(m_pPreview, &CStreamPreviewWnd::SingalPreviewFailed, this, &CStreamConfig::OnPreviewFailed);
}

CBaseFrame::FrameType CStreamConfig::GetType()
{
    return CBaseFrame::FrameType(qZelvio::struFrameTypeData::CameraConfiguration);
}

QString CStreamConfig::GetStreamName() const
{
    try {
        if (!m_hStream.Empty())
            return qZelvio::ConvertToUnicode(m_hStream->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
    }
    return QString();
}

CGroupModel* CStreamConfig::GroupModel()
{
    return qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
}

QToolButton* CStreamConfig::PageButton(int page) const
{
    QToolButton* const buttons[kPageCount] = { m_pUi->btnPicture, m_pUi->btnQuality, m_pUi->btnShedule,
                                               m_pUi->btnOSD, m_pUi->btnMotion, m_pUi->btnCover,
                                               m_pUi->btnVideoLoss, m_pUi->btnPTZ, m_pUi->btnConnection };
    return page >= PagePicture && page <= PageConnection ? buttons[page - 1] : nullptr;
}

void CStreamConfig::SetPageButtonsEnabled(int first, int last, bool enabled)
{
    for (int page = first; page <= last; ++page)
        PageButton(page)->setEnabled(enabled);
}

bool CStreamConfig::IsPageLoaded(int page) const
{
    return page >= PagePicture && page <= PageConnection && !m_loadFlags[size_t(page - 1)];
}

// ---- the camera

bool CStreamConfig::ChangeToStream(const HStream& camera)
{
    EnsureForm();
    CGroupModel* model = GroupModel();
    if (!model || camera.Empty())
        return false;
    const QModelIndex index = model->GetStreamIndex(camera);
    if (!index.isValid() || !index.parent().isValid() || !index.parent().model())
        return false;
    m_pUi->m_pGroupStreamCmb->SetCurrentIndex(index.parent().row(), index.row());
    return true;
}

int CStreamConfig::GetUserID(const HStream& camera)
{
    const CHandle<Zelvio::CChannel> channel = ChannelOf(camera);
    if (channel.Empty())
        return -1;
    CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(channel);
    if (device.Empty())
        return -1;
    if (device->m_lUserID.load() < 0)
        device->Login();
    const int userId = device->m_lUserID.load();
    if (camera == m_hStream)
        m_iUserID = userId;
    return userId;
}

int CStreamConfig::GetChannelID(const HStream& camera) const
{
    const CHandle<Zelvio::CChannel> channel = ChannelOf(camera);
    if (channel.Empty())
        return -1;
    return int(channel->m_struChannel.ChannelNo);
}

void CStreamConfig::SaveStreamConfigOperLog(const HStream& camera, LogType type, const QString& text)
{
    const CHandle<Zelvio::CChannel> channel = ChannelOf(camera);
    if (channel.Empty() || !channel->IsEnabled())
        return;
    const Zelvio::tagStreamData data = camera->GetStreamData();
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(type, text, data.GroupLSH, data.LSH));
}

void CStreamConfig::SetFailedStreamInfo(QString& list, const HStream& camera) const
{
    if (camera.Empty())
        return;
    list += qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false) + QLatin1Char(' ');
}

void CStreamConfig::OnSelectedStreamChanged(const QModelIndex& index)
{
    CheckIsPageChange();
    m_iUserID = -1;
    m_hStream = HStream();
    m_iGroupRow = m_iStreamRow = -1;
    m_pUi->m_pBtnDvrCfg->setEnabled(false);
    // A choice made for the camera being left names cameras of its group.
    DropCopyChoices();

    CGroupModel* model = GroupModel();
    qZelvio::ItemType type {};
    if (model && model->GetItemType(index, type) && type == qZelvio::ItemType(1)) {
        m_hStream = model->GetHStreamByIndex(index);
        m_iGroupRow = index.parent().model() ? index.parent().row() : -1;
        m_iStreamRow = index.row();
        if (m_bActive || m_bChannelType3)
            ShowStreamInfo(m_hStream);
        return;
    }
    SetStreamConfigEnable(false);
}

void CStreamConfig::InitialMembers()
{
    m_state.Clear();
    for (const auto& page : m_pages)
        page->Clear();
    m_loadFlags.fill(true);
}

void CStreamConfig::ShowStreamInfo(const HStream& camera)
{
    InitialMembers();
    const CHandle<Zelvio::CChannel> channel = ChannelOf(camera);
    if (channel.Empty())
        return;
    m_iChannel = GetChannelID(camera);
    m_strDeviceName = qZelvio::ConvertToUnicode(channel->GetHostDeviceData().Name, false);
    CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(channel);
    const int channelType = channel->m_struChannel.ChannelType;
    // A channel of type 3 is configured without its device: no login.
    if (!device.Empty() && channelType != 3 && device->m_lUserID.load() < 0)
        device->Login();
    m_iUserID = device.Empty() ? -1 : device->m_lUserID.load();
    if (m_iUserID >= 0) {
        m_pUi->m_pBtnDvrCfg->setEnabled(Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
            tagPermissionData::DeviceParameterConfiguration, channel->GetHostDeviceData().LSH));
    }
    m_state.ReadCameraCapabilities(m_iUserID, m_iChannel);
    m_bZeroChannel = channelType == 2;
    m_bChannelType3 = channelType == 3;

    const bool permitted = g_VerifyPrivilege(tagPermissionData::CameraConfiguration, camera, this,
                                             qZelvio::NoPrivilegeShowAtRightBottom);
    if (!permitted || (m_iUserID < 0 && !m_bChannelType3)) {
        SetStreamConfigEnable(false);
        return;
    }
    SetStreamConfigEnable(true);
    m_pUi->m_pBtnCCDParam->setEnabled(m_state.cameraPara.valid);
    if (m_bZeroChannel || m_bChannelType3) {
        SetPageButtonsEnabled(PagePicture, PagePTZ, false);
        PageButton(PageConnection)->setEnabled(true);
        m_pUi->m_pcomboBox_Connection_Stream->setEnabled(m_bChannelType3);
        SetCurrentPage(PageConnection);
    } else {
        SetPageButtonsEnabled(PagePicture, PageConnection, true);
        m_pUi->m_pcomboBox_Connection_Stream->setEnabled(true);
    }
    if (channel->GetHostDeviceData().DVRType == 705)
        SetStreamConfigEnable(false);
    GetFirstStreamConfig();
    GetStreamShowPageConfig(m_iCurrentPage);
    ShowLeftBtn();
    ShowStreamPreview();
    InitDrawFunctionAndControl(m_iCurrentPage);
}

int CStreamConfig::GetFirstStreamConfig()
{
    if (GetUserID(m_hStream) < 0)
        return 0;
    m_state.ReadFirstRecords(m_iUserID, m_iChannel);
    return 1;
}

void CStreamConfig::ShowLeftBtn()
{
    const Zelvio::CDeviceAbilityMgr abilities;
    const uint16_t type = m_state.DeviceType();
    const bool plain = !m_bZeroChannel && !m_bChannelType3;
    const std::pair<int, bool> pages[] = {
        { PageMotion, plain && abilities.IsSupportMotion(type) },
        { PageCover, plain && abilities.IsSupportCover(type) },
        { PageSchedule, plain && abilities.IsSupportSchedule(type) },
    };
    for (const auto& page : pages) {
        PageButton(page.first)->setEnabled(page.second);
        if (page.second)
            continue;
        if (page.first != PageSchedule) {
            m_pUi->m_pSlider_Sensitivity->hide();
            m_pUi->m_plabel_Sensitivity->hide();
            m_pUi->m_pbtnWhole->hide();
            m_pUi->m_pbtnDelete->hide();
            if (page.first == PageMotion)
                m_pUi->m_pbtnDeleteAll->hide();
        }
        if (m_iCurrentPage == page.first) {
            // Back to the Picture page without reading it.
            m_iCurrentPage = PagePicture;
            m_pUi->stackedWidget->setCurrentWidget(m_pUi->pagePicture);
            m_pSelectedBtn->setStyleSheet(QString::fromLatin1(kUnselectedLook));
            m_pSelectedBtn = m_pUi->btnPicture;
            m_pSelectedBtn->setStyleSheet(QString::fromLatin1(kSelectedLook));
        }
    }
}

void CStreamConfig::ShowNullStreamInfo()
{
    InitialMembers();
    for (const auto& page : m_pages)
        page->Show();
    StopStreamPreview();
}

void CStreamConfig::SetStreamConfigEnable(bool enable)
{
    EnsureForm();
    m_pUi->m_pConfigTypeFrm->setEnabled(enable);
    m_pUi->stackedWidget->setEnabled(enable);
    if (enable) {
        for (QWidget* server : std::initializer_list<QWidget*>{ m_pUi->m_pcheckBox_Connection_UseSMS,
                                                                m_pUi->m_pSMSCBox, m_pUi->m_pBtnSMSMgt })
            server->setEnabled(!m_bChannelType3);
        return;
    }
    SetCurrentPage(PagePicture);
    StopStreamPreview();
}

void CStreamConfig::SetDVRState()
{
    EnsureForm();
    const bool mayRecord = Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
        tagPermissionData::PermissionType(203), 0xFFFFFFFFu);
    m_pUi->m_pcheckBox_DVR->setEnabled(mayRecord);
    const bool ticked = m_pUi->m_pcheckBox_DVR->isChecked();
    m_pUi->label_98->setEnabled(ticked);
    m_pUi->m_pcomboBox_RecordSchedule->setEnabled(ticked && mayRecord);
}

// ---- pages

void CStreamConfig::ClickedLeftBtn()
{
    int page = 0;
    for (int candidate = PagePicture; candidate <= PageConnection; ++candidate) {
        if (sender() == PageButton(candidate))
            page = candidate;
    }
    if (!page)
        return;
    if (page != m_iCurrentPage)
        CheckIsPageChange();
    GetStreamShowPageConfig(page);
    SetCurrentPage(page);
}

void CStreamConfig::GetStreamShowPageConfig(int page)
{
    EnsureForm();
    if (page < PagePicture || page > PageConnection || !m_loadFlags[size_t(page - 1)])
        return;
    StreamConfigTarget current { m_hStream, m_iUserID, m_iChannel };
    CStreamConfigPage& logic = PageLogic(page);
    logic.Read(current);
    logic.Show();
    m_loadFlags[size_t(page - 1)] = false;
}

void CStreamConfig::SetCurrentPage(int page)
{
    EnsureForm();
    QToolButton* button = PageButton(page);
    if (!button)
        return;
    m_iCurrentPage = page;
    m_pUi->stackedWidget->setCurrentIndex(page - 1);
    InitDrawFunctionAndControl(page);
    if (m_pSelectedBtn)
        m_pSelectedBtn->setStyleSheet(QString::fromLatin1(kUnselectedLook));
    button->setStyleSheet(QString::fromLatin1(kSelectedLook));
    m_pSelectedBtn = button;
}

void CStreamConfig::CheckIsPageChange()
{
    const CHandle<Zelvio::CChannel> channel = ChannelOf(m_hStream);
    if (channel.Empty() || !channel->IsEnabled() || GetUserID(m_hStream) < 0)
        return;
    if (!g_VerifyPrivilege(tagPermissionData::CameraConfiguration, m_hStream, this,
                           qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    if (m_iCurrentPage <= PagePicture || m_iCurrentPage > PageConnection || !IsPageLoaded(m_iCurrentPage))
        return;
    CStreamConfigPage& page = PageLogic(m_iCurrentPage);
    page.Capture();
    if (!page.Differs())
        return;
    const int answer = CWarningDlg::CheckMessageInfo(tr("Information"), tr(kChangeQuestions[m_iCurrentPage - 1]),
                                                     this);
    if (answer == 1) {
        page.Save();
    } else {
        page.Restore();
        page.Show();
    }
}

void CStreamConfig::OnBtnSaveQuality()
{
    PageLogic(PageQuality).Save();
}

void CStreamConfig::OnBtnSaveSchedule()
{
    PageLogic(PageSchedule).Save();
}

void CStreamConfig::OnBtnSaveDisplay()
{
    PageLogic(PageDisplay).Save();
}

void CStreamConfig::OnBtnSaveMotion()
{
    PageLogic(PageMotion).Save();
}

void CStreamConfig::OnBtnSaveCover()
{
    PageLogic(PageCover).Save();
}

void CStreamConfig::OnBtnSaveVideoLoss()
{
    PageLogic(PageVideoLoss).Save();
}

void CStreamConfig::OnBtnSavePTZ()
{
    PageLogic(PagePTZ).Save();
}

void CStreamConfig::OnBtnSaveConnection()
{
    PageLogic(PageConnection).Save();
}

void CStreamConfig::OnSetAccessCameraInfo(long status)
{
    // The Quality page's asynchronous write completes here.
    (void)status;
}

// ---- events

void CStreamConfig::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void CStreamConfig::showEvent(QShowEvent* event)
{
    CBaseFrame::showEvent(event);
    if (m_pPreview && m_iCurrentPage == PageDisplay && GetCurrentDisplayDrawMode() == 1) {
        m_pPreview->BeginDrawOSD();
        m_pPreview->ShowOSDDlg();
    }
}

void CStreamConfig::hideEvent(QHideEvent* event)
{
    if (m_pPTZPanel)
        m_pPTZPanel->hide();
    if (m_pPreview)
        m_pPreview->EndDrawOSD();
    CBaseFrame::hideEvent(event);
}
