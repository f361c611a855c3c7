#include "CSystemOptionWidget.h"

#include "ui_CSystemOptionWidget.h"

#include "AlarmEvent/CSoundEffectPlayer.h"
#include "AlarmEvent/CWaveFile.h"
#include "BusinessRelated/CMailSender.h"
#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/SendEmail.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Dialog/CWarningDlg.h"
#include "EventSearch/CEventSearch.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "Playback/CPlayBackWidget.h"
#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"
#include "Public/DateTimeTyping.h"
#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "InitModule.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"
#include "SyncTimeMgr/CSyncTimeMgr.h"

#include <corlink/Corlink.h>
#include <postra/Postra.h>

#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using Zelvio::tagSystemParamData;

const unsigned int uTVWallTimes[] = {5, 10, 20, 30, 60, 120, 180, 300};
const unsigned int uLogRemainDays[] = {7, 15, 30};
const unsigned int uInstantPlaybackTimes[] = {180, 300, 600};
constexpr uint32_t kEmailModule = 0x60000;
// A mail field holds 63 bytes and its zero.
constexpr int kMailFieldBytes = POSTRA_FIELD - 1;

Zelvio::CSystemCfg* Settings()
{
    return Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
}

Zelvio::CEmailCfg* Email()
{
    return Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetEmailCfg();
}

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

bool Allowed(PermissionType type)
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(type, Zelvio::CUser::s_uNoneParam);
}

// The first entry not below the stored value; -1 (nothing shown) for a
// value above the table, which Save then keeps.
template <size_t N>
int IndexOf(const unsigned int (&table)[N], unsigned int value)
{
    const auto found = std::lower_bound(std::begin(table), std::end(table), value);
    return found == std::end(table) ? -1 : int(found - std::begin(table));
}

// The shown value, or the stored one while nothing is shown.
template <size_t N>
unsigned int ValueAt(const unsigned int (&table)[N], int index, unsigned int stored)
{
    return index >= 0 && index < int(N) ? table[index] : stored;
}

// Rank 1 "Low" to 3 "High" against the values 2 low, 1 middle, 0 high.
int RankValue(unsigned int rank)
{
    return 3 - int(rank);
}

bool Checked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

std::string Local(const QString& text)
{
    return qZelvio::ConvertFromUnicodeQString(text, false);
}

QString Shown(const char* text)
{
    return qZelvio::ConvertToUnicode(text, false);
}

void ShowOnly(CPathComboBox* box, const QString& path, QFileDialog::FileMode mode)
{
    box->clear();
    box->addItem(path);
    box->SetFileMode(mode);
}

// The test mail's notice, near parent while that still exists.
void ShowTestMailOutcome(const CMailSender::Outcome& outcome, QWidget* parent, const QString& server,
                         const QString& port)
{
    CBusinessInterfaceMgr* presenter = Presenter();
    if (!presenter)
        return;
    if (outcome.step == CMailSender::Sent) {
        presenter->ShowInformationAtScreenRightBottom(CSystemOptionWidget::tr("Email test send successful."), parent,
                                                      false);
        return;
    }
    const bool built = outcome.step != CMailSender::ConstructFailed;
    // The code alone says nothing of what went wrong, nor where.
    const QString reason =
        outcome.step == CMailSender::SendFailed ? qZelvio::MailFailureReason(server, port, outcome.reason) : QString();
    presenter->ShowInfoAtRightBottomANDAddEvent(
        CSystemOptionWidget::tr("Local Parameters Settings") + QLatin1Char(' ')
            + Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(kEmailModule, built ? 3 : 1) + reason,
        parent, false);
}

}  // namespace

CSystemOptionWidget::CSystemOptionWidget(QWidget* parent)
    : CBaseDialog(parent, false, false, false, false, true), m_ui(std::make_unique<Ui::CSystemOptionWidget>()),
      m_pSound(std::make_unique<CSoundEffectPlayer>())
{
    m_ui->setupUi(GetSetUpUiWidget());
    SetShowCloseBtn(true);
    SetTitle(tr("System Option"));
    SetCloseBtnBehavior(false);

    m_ui->m_pEditSmtpServer->setValidator(new CRegExpValidator(32, this));
    m_ui->m_pEditSmtpPort->setValidator(new CIntValidator(1, 65535, this));
    m_ui->m_pEditUserName->setValidator(new CRegExpValidator(32, this));
    m_ui->m_pEditPassword->setValidator(new CRegExpValidator(32, this));
    m_ui->m_pEditEmailFrom->setValidator(new CRegExpValidator(48, this));
    m_ui->m_pEditEmailTo->setValidator(new CRegExpValidator(48, this));
    m_ui->m_pEditPassword->setPlaceholderText(tr("Unchanged"));
    // A plain time edit of the form: it types as the client's date fields do.
    qZelvio::TakeTypedDates(m_ui->m_pEditSyncTime);

    connect(m_ui->m_pListWidget, &QListWidget::currentRowChanged, this, &CSystemOptionWidget::OnClickSytemOption);
    connect(m_ui->m_pSaveBtn, &QPushButton::clicked, this, &CSystemOptionWidget::OnSave);
    connect(m_ui->m_pDefaultBtn, &QPushButton::clicked, this, &CSystemOptionWidget::OnDefault);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CSystemOptionWidget::OnClose);
    connect(m_ui->pBtnMotion, &QPushButton::clicked, this, &CSystemOptionWidget::OnBtnMotionClicked);
    connect(m_ui->pBtnVideo, &QPushButton::clicked, this, &CSystemOptionWidget::OnBtnVideoClicked);
    connect(m_ui->pBtnAlarm, &QPushButton::clicked, this, &CSystemOptionWidget::OnBtnAlarmClicked);
    connect(m_ui->pBtnDevice, &QPushButton::clicked, this, &CSystemOptionWidget::OnBtnDeviceClicked);
    connect(m_ui->pTestEmailBtn, &QPushButton::clicked, this, &CSystemOptionWidget::OnBtnTestEmailClicked);
    connect(m_ui->m_pChkAutoSyncTime, &QCheckBox::clicked, this, &CSystemOptionWidget::OnChkAutoSyncTime);
    connect(this, &CSystemOptionWidget::SignalDisplayScaleChanged, this, &CSystemOptionWidget::OnDisplayScaleChanged);
    ConnectScalePages();

    m_ui->m_pChkAutoStart->hide();
    m_ui->label_3->hide();
    m_ui->m_pRankBtnPicQuality->hide();
    LoadSystemCfg();
    LoadEmailCfg();
    const bool allowed = Allowed(PermissionType::LocalParametersSettings);
    OnClickSytemOption(0);
    m_ui->m_pSaveBtn->setEnabled(allowed);
    m_ui->m_pDefaultBtn->setEnabled(allowed);
    setFixedSize(800, 600);
    FillInfoLabels();
    m_ui->m_pChkPlaybackPriority->hide();
    m_ui->m_pChkEnableToolbar->hide();
    // Only now: loading must not warn.
    connect(m_ui->m_pChkAutoLogin, &QCheckBox::stateChanged, this, &CSystemOptionWidget::OnAutoLoginChanged);
    m_ui->label_2->hide();
    m_ui->m_pCmbTvwallCycleTime->hide();
}

CSystemOptionWidget::~CSystemOptionWidget() = default;

void CSystemOptionWidget::FillInfoLabels()
{
    auto html = [](const QString& first, const QString& second) {
        const QString style = QStringLiteral(
            "font-family:'Arial'; font-size:13pt; font-weight:400; color:#467735;");
        QString text = QStringLiteral("<html><body style=\"font-family:'Arial'; font-size:9pt;\">"
                                      "<p style=\"margin:0px; %1\">%2</p>")
                           .arg(style, first.toHtmlEscaped());
        if (!second.isEmpty())
            text += QStringLiteral("<p style=\"margin-top:6px; margin-bottom:6px; margin-left:0px; "
                                   "margin-right:0px; %1\">%2</p>")
                        .arg(style, second.toHtmlEscaped());
        return text + QStringLiteral("</body></html>");
    };
    m_ui->m_pGeneralInfoLabel->setText(html(tr("Configure general settings of Zelvio"),
                                            tr("(Log expired time, image quality, etc.).")));
    m_ui->m_pFileInfoLabel->setText(html(tr("Configure the saving path for record files, captured images,"),
                                         tr("remote configuration files, etc.")));
    m_ui->m_pAlarmSoundInfoLabel->setText(html(tr("Configure alarm sound for motion detection, video abnormal,"),
                                               tr("alarm input and device abnormal.")));
    m_ui->m_pEmailInfoLabel->setText(html(tr("Configure Email sending/receiving parameters."), QString()));
}

void CSystemOptionWidget::ConnectScalePages()
{
    CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    if (auto* events = dynamic_cast<CEventSearch*>(views->GetViewByType(qZelvio::struFrameTypeData::EventSearch)))
        connect(this, &CSystemOptionWidget::SignalDisplayScaleChanged, events, &CEventSearch::OnDisplayScaleChanged);
    if (auto* playback = dynamic_cast<CPlayBackWidget*>(views->GetViewByType(qZelvio::struFrameTypeData::Playback)))
        connect(this, &CSystemOptionWidget::SignalDisplayScaleChanged, playback,
                &CPlayBackWidget::OnDisplayScaleChanged);
}

// ------------------------------------------------------------ pages

void CSystemOptionWidget::OnShowSystemOption(int page)
{
    m_ui->m_pListWidget->setCurrentRow(page);
    // Row 0 is current from the form: the list reports no change.
    if (page == 0)
        OnClickSytemOption(0);
}

void CSystemOptionWidget::OnClickSytemOption(int row)
{
    const bool allowed = Allowed(PermissionType::LocalParametersSettings);
    if (row != m_ui->m_pStackedWidget->currentIndex())
        m_ui->m_pStackedWidget->setCurrentIndex(row);
    QWidget* page = m_ui->m_pStackedWidget->widget(row);
    if (!page)
        return;
    if (row < kEmailPage) {
        page->setEnabled(allowed);
        return;
    }
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(allowed);
    // A test mail under way keeps its button off until its outcome.
    m_ui->pTestEmailBtn->setEnabled(Allowed(PermissionType::SendEmail) && !m_bTestMailing);
    m_ui->m_pEditSmtpServer->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ load

void CSystemOptionWidget::LoadSystemCfg()
{
    const tagSystemParamData& data = Settings()->GetSystemParamData();
    auto fill = [](CComboBox* box, const QStringList& texts, const unsigned int* values, int index) {
        box->clear();
        for (int i = 0; i < texts.size(); ++i)
            box->addItem(texts[i], values ? QVariant(values[i]) : QVariant());
        box->setCurrentIndex(index);
    };
    fill(m_ui->m_pCmbTvwallCycleTime, {"5s", "10s", "20s", "30s", "1m", "2m", "3m", "5m"}, uTVWallTimes,
         IndexOf(uTVWallTimes, data.TVWallCycleTime));
    fill(m_ui->m_pCmbLogRemainTime, {tr("A Week"), tr("Hafe A Month"), tr("A Month")}, nullptr,
         IndexOf(uLogRemainDays, data.LogRetentionTime));
    fill(m_ui->m_pCmbDisplayScale, {tr("Full Screen"), "4:3", "16:9"}, nullptr, int(data.DisplayScale));
    fill(m_ui->m_pCmbInstantPlaybackTime, {"3m", "5m", "10m"}, uInstantPlaybackTimes,
         IndexOf(uInstantPlaybackTimes, data.InstantPlaybackTime));
    m_ui->m_pLabelCOMJoystick->hide();
    m_ui->m_pCmbCOMJoystick->hide();
    for (auto [button, value] : {std::pair{m_ui->m_pRankBtnNetworkPerformance, int(data.NetworkPerformance)},
                                 std::pair{m_ui->m_pRankBtnPlayPerformance, int(data.PlayPerformance)}})
        if (value >= 0 && value <= 2)
            button->SetRank(unsigned(3 - value));
    m_ui->m_pChkEnableToolbar->setChecked(data.IsEnableToolBar);
    m_ui->m_pChkAutoStart->setChecked(data.IsAutoStart);
    m_ui->m_pChkAutoLogin->setChecked(data.IsAutoLogin);
    m_ui->m_pChkPlaybackPriority->setChecked(data.PlaybackPriority == tagSystemParamData::PriorityOn);
    m_ui->m_pChkResumePreview->setChecked(data.IsResumePreview);
    m_ui->m_pChkAutoSyncTime->setChecked(data.IsAutoSyncTime);
    m_ui->m_pEditSyncTime->setTime(QTime::fromString(QString::fromLatin1(data.SyncTime), Qt::TextDate));
    OnChkAutoSyncTime();
    ShowOnly(m_ui->m_pCmbVideoSavePath, Shown(data.VideoFile), QFileDialog::Directory);
    ShowOnly(m_ui->m_pCmbPicSavePath, Shown(data.CaptureFile), QFileDialog::Directory);
    ShowOnly(m_ui->m_pCmbConfigFileSavePath, Shown(data.DeviceConfigFile), QFileDialog::Directory);
    for (auto [box, file] : {std::pair{m_ui->m_pCmbMotionSound, data.MotionSoundFile},
                             std::pair{m_ui->m_pCmbVideoAbnormalSound, data.VideoAbnormalSoundFile},
                             std::pair{m_ui->m_pCmbAlarmInputSound, data.AlarmInputSoundFile},
                             std::pair{m_ui->m_pCmbDveAbnormalSound, data.DeviceAbnormalSoundFile}}) {
        ShowOnly(box, Shown(file), QFileDialog::ExistingFile);
        box->SetPathTitle(tr("Open Audio File"));
        box->SetFilter(tr("Audio Files") + QStringLiteral(" (*.wav)"));
        // A tone that cannot play would leave its alarms silent.
        box->SetCheck([](const QString& path) { return CWaveFile(path).IsComplete() ? QString() : NotAWave(); });
    }
}

void CSystemOptionWidget::LoadEmailCfg()
{
    const Zelvio::tagEmailData& data = Email()->GetEmailData();
    m_ui->m_pEditSmtpServer->setText(Shown(data.SMTPAddr));
    m_ui->m_pEditUserName->setText(Shown(data.SMTPUserName));
    // Never shown: an empty field keeps the stored password.
    m_ui->m_pEditPassword->clear();
    m_ui->m_pEditEmailFrom->setText(Shown(data.EmailFrom));
    m_ui->m_pEditEmailTo->setText(Shown(data.EmailTo));
    m_ui->m_pEditSmtpPort->setText(QString::number(data.SMTPPort));
    m_ui->m_pSslCbox->setChecked(data.IsSSL);
}

// ------------------------------------------------------------ compare and check

bool CSystemOptionWidget::IsChanged() const
{
    const tagSystemParamData& data = Settings()->GetSystemParamData();
    if (ValueAt(uTVWallTimes, m_ui->m_pCmbTvwallCycleTime->currentIndex(), data.TVWallCycleTime)
            != data.TVWallCycleTime
        || ValueAt(uLogRemainDays, m_ui->m_pCmbLogRemainTime->currentIndex(), data.LogRetentionTime)
               != data.LogRetentionTime
        || m_ui->m_pCmbDisplayScale->currentIndex() != int(data.DisplayScale)
        || ValueAt(uInstantPlaybackTimes, m_ui->m_pCmbInstantPlaybackTime->currentIndex(), data.InstantPlaybackTime)
               != data.InstantPlaybackTime
        || RankValue(m_ui->m_pRankBtnNetworkPerformance->GetRank()) != int(data.NetworkPerformance)
        || RankValue(m_ui->m_pRankBtnPlayPerformance->GetRank()) != int(data.PlayPerformance))
        return true;
    if (Checked(m_ui->m_pChkEnableToolbar) != data.IsEnableToolBar || Checked(m_ui->m_pChkAutoStart) != data.IsAutoStart
        || Checked(m_ui->m_pChkAutoLogin) != data.IsAutoLogin
        || Checked(m_ui->m_pChkPlaybackPriority) != (data.PlaybackPriority == tagSystemParamData::PriorityOn)
        || Checked(m_ui->m_pChkResumePreview) != data.IsResumePreview
        || Checked(m_ui->m_pChkAutoSyncTime) != data.IsAutoSyncTime)
        return true;
    if (data.IsAutoSyncTime && m_ui->m_pEditSyncTime->time().toString(QStringLiteral("hh:mm:ss")).left(8)
                                   != QString::fromLatin1(data.SyncTime))
        return true;
    for (auto [box, stored] : {std::pair{m_ui->m_pCmbVideoSavePath, data.VideoFile},
                               std::pair{m_ui->m_pCmbPicSavePath, data.CaptureFile},
                               std::pair{m_ui->m_pCmbConfigFileSavePath, data.DeviceConfigFile},
                               std::pair{m_ui->m_pCmbMotionSound, data.MotionSoundFile},
                               std::pair{m_ui->m_pCmbVideoAbnormalSound, data.VideoAbnormalSoundFile},
                               std::pair{m_ui->m_pCmbAlarmInputSound, data.AlarmInputSoundFile},
                               std::pair{m_ui->m_pCmbDveAbnormalSound, data.DeviceAbnormalSoundFile}})
        if (Local(box->currentText()).substr(0, 256) != std::string(stored).substr(0, 256))
            return true;
    const Zelvio::tagEmailData& email = Email()->GetEmailData();
    return m_ui->m_pEditSmtpServer->text().toStdString() != email.SMTPAddr
           || m_ui->m_pEditSmtpPort->text().toUInt() != email.SMTPPort
           || m_ui->m_pEditUserName->text().toStdString() != email.SMTPUserName
           || (!m_ui->m_pEditPassword->text().isEmpty() && m_ui->m_pEditPassword->text().toStdString() != email.SMTPPwd)
           || m_ui->m_pEditEmailFrom->text().toStdString() != email.EmailFrom
           || m_ui->m_pEditEmailTo->text().toStdString() != email.EmailTo
           || m_ui->m_pSslCbox->isChecked() != email.IsSSL;
}

void CSystemOptionWidget::ShowTip(QWidget* field, const QString& text)
{
    CToolTip::showText(CToolTip::AtField(field), text, field);
}

bool CSystemOptionWidget::IsInputWright()
{
    struct Check {
        QLineEdit* field;
        bool password;
        const char* tip;
    };
    const Check checks[] = {
        {m_ui->m_pEditSmtpServer, false, QT_TR_NOOP("SMTP cannot contain the following symbol (').")},
        {m_ui->m_pEditUserName, false, QT_TR_NOOP("Name cannot contain the following symbol (').")},
        {m_ui->m_pEditPassword, true, QT_TR_NOOP("Password contain the following symbol (').")},
        {m_ui->m_pEditEmailFrom, false, QT_TR_NOOP("Address cannot contain the following symbol (').")},
        {m_ui->m_pEditEmailTo, false, QT_TR_NOOP("Address cannot contain the following symbol (').")},
    };
    for (const Check& check : checks) {
        const QString text = check.field->text();
        const bool valid = check.password ? !text.contains(QLatin1Char('\'')) : qZelvio::IsInputValid(text);
        if (!valid) {
            m_ui->m_pStackedWidget->setCurrentIndex(kEmailPage);
            ShowTip(check.field, tr(check.tip));
            return false;
        }
    }
    return true;
}

bool CSystemOptionWidget::CheckPort(bool moveList)
{
    if (m_ui->m_pEditSmtpPort->text().toInt() != 0)
        return true;
    if (moveList)
        m_ui->m_pListWidget->setCurrentRow(kEmailPage);
    else
        m_ui->m_pStackedWidget->setCurrentIndex(kEmailPage);
    m_ui->m_pEditSmtpPort->setFocus(Qt::OtherFocusReason);
    ShowTip(m_ui->m_pEditSmtpPort, tr("SMTP port No. ranges from 1 to 65535."));
    return false;
}

// ------------------------------------------------------------ save and default

QString CSystemOptionWidget::ChangeTexts(bool video, bool cpu, bool network, int networkPerformance) const
{
    QString text;
    if (video)
        text += tr("The video file path modified, please reboot the client.");
    if (cpu)
        text += tr("The CPU performance modified, please replay the videos.");
    if (network) {
        text += tr("The network performance modified, please re-preview.");
        CORLINK_SetConnectTime(Zelvio::ConnectTimeout(networkPerformance), 0);
    }
    return text;
}

void CSystemOptionWidget::WriteSettingsLog() const
{
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LocalParametersSettings,
                                                       tr("Local Parameters Settings")));
}

bool CSystemOptionWidget::OnSave()
{
    if (!CheckPort(true) || !IsInputWright())
        return false;
    Zelvio::CSystemCfg* settings = Settings();
    const tagSystemParamData stored = settings->GetSystemParamData();
    settings->SetTVWallCycleTime(
        ValueAt(uTVWallTimes, m_ui->m_pCmbTvwallCycleTime->currentIndex(), stored.TVWallCycleTime));
    settings->SetLogRetentionTime(
        ValueAt(uLogRemainDays, m_ui->m_pCmbLogRemainTime->currentIndex(), stored.LogRetentionTime));
    bool scaleChanged = false;
    if (m_ui->m_pCmbDisplayScale->currentIndex() != int(stored.DisplayScale)) {
        settings->SetDisplayScale(tagSystemParamData::DisplayScaleEnum(m_ui->m_pCmbDisplayScale->currentIndex()));
        scaleChanged = true;
    }
    settings->SetInstantPlaybackTime(ValueAt(uInstantPlaybackTimes, m_ui->m_pCmbInstantPlaybackTime->currentIndex(),
                                             stored.InstantPlaybackTime));
    settings->SetNetworkPerformance(
        tagSystemParamData::PicQualityType(RankValue(m_ui->m_pRankBtnNetworkPerformance->GetRank())));
    settings->SetPlayPerformance(
        tagSystemParamData::PicQualityType(RankValue(m_ui->m_pRankBtnPlayPerformance->GetRank())));
    settings->SetIsEnableToolBar(Checked(m_ui->m_pChkEnableToolbar));
    settings->SetIsAutoStart(Checked(m_ui->m_pChkAutoStart));
    settings->SetIsAutoLogin(Checked(m_ui->m_pChkAutoLogin));
    settings->SetIsResumePreview(Checked(m_ui->m_pChkResumePreview));
    settings->SetPlaybackPriority(Checked(m_ui->m_pChkPlaybackPriority) ? tagSystemParamData::PriorityOn
                                                                        : tagSystemParamData::PriorityOff);
    bool syncSwitched = false;
    if (Checked(m_ui->m_pChkAutoSyncTime) != stored.IsAutoSyncTime) {
        settings->SetIsAutoSyncTime(Checked(m_ui->m_pChkAutoSyncTime));
        syncSwitched = true;
    }
    if (Checked(m_ui->m_pChkAutoSyncTime))
        settings->SetSyncTime(m_ui->m_pEditSyncTime->time().toString(QStringLiteral("hh:mm:ss")).toStdString());

    // Folders on volumes short of space are held back for one question.
    struct Folder {
        CPathComboBox* box;
        const char* stored;
        uint8_t (*check)(const QString&);
        bool (Zelvio::CSystemCfg::*set)(const std::string&);
        const char* shortage;
    };
    const Folder folders[] = {
        {m_ui->m_pCmbVideoSavePath, stored.VideoFile, &CheckVedioSpace, &Zelvio::CSystemCfg::SetVideoFile,
         QT_TR_NOOP("Video files directory space is not enough.")},
        {m_ui->m_pCmbPicSavePath, stored.CaptureFile, &CheckSnapshotSpace, &Zelvio::CSystemCfg::SetCaptureFile,
         QT_TR_NOOP("Picture files directory space is not enough.")},
    };
    QString question;
    std::vector<const Folder*> heldBack;
    for (const Folder& folder : folders) {
        const QString text = folder.box->currentText();
        if (Local(text) == folder.stored)
            continue;
        if (folder.check(text) == HDSpaceEnough) {
            (settings->*folder.set)(Local(text));
            continue;
        }
        question += tr(folder.shortage) + QLatin1Char(' ');
        heldBack.push_back(&folder);
    }
    if (!heldBack.empty()) {
        question += tr("Do you still want to save the path(s)?");
        const bool keep = CWarningDlg::CheckMessageInfo(tr("Information"), question, this) == 1;
        for (const Folder* folder : heldBack) {
            if (keep)
                (settings->*folder->set)(Local(folder->box->currentText()));
            else
                ShowOnly(folder->box, Shown(folder->stored), QFileDialog::Directory);
        }
    }
    settings->SetDeviceConfigFile(Local(m_ui->m_pCmbConfigFileSavePath->currentText()));
    settings->SetMotionSoundFile(Local(m_ui->m_pCmbMotionSound->currentText()));
    settings->SetVideoAbnormalSoundFile(Local(m_ui->m_pCmbVideoAbnormalSound->currentText()));
    settings->SetAlarmInputSoundFile(Local(m_ui->m_pCmbAlarmInputSound->currentText()));
    settings->SetDeviceAbnormalSoundFile(Local(m_ui->m_pCmbDveAbnormalSound->currentText()));
    const bool settingsModified = settings->IsModified();
    const bool videoChanged = settings->IsVideoFileChanged();
    const bool cpuChanged = settings->IsPlayPerformanceChanged();
    const bool networkChanged = settings->IsNetworkPerformanceChanged();
    settings->Save();

    Zelvio::CEmailCfg* email = Email();
    email->SetSMTPAddr(m_ui->m_pEditSmtpServer->text().toStdString());
    email->SetSMTPPort(uint16_t(m_ui->m_pEditSmtpPort->text().toUInt()));
    email->SetSMTPUserName(m_ui->m_pEditUserName->text().toStdString());
    if (!m_ui->m_pEditPassword->text().isEmpty())
        email->SetSMTPPwd(m_ui->m_pEditPassword->text().toStdString());
    email->SetEmailFrom(m_ui->m_pEditEmailFrom->text().toStdString());
    email->SetEmailTo(m_ui->m_pEditEmailTo->text().toStdString());
    email->SetSSL(m_ui->m_pSslCbox->isChecked());
    const bool emailModified = email->IsModified();
    email->Save();

    CBusinessInterfaceMgr* presenter = Presenter();
    if (!settingsModified && !emailModified) {
        if (presenter && !m_bClosing)
            presenter->ShowInformationAtScreenRightBottom(tr("Save successful."), this, false);
        return true;
    }
    const QString text = tr("Save successful.")
                         + ChangeTexts(videoChanged, cpuChanged, networkChanged,
                                       int(settings->GetSystemParamData().NetworkPerformance));
    WriteSettingsLog();
    if (presenter && !m_bClosing)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
    if (syncSwitched) {
        Zelvio::CSyncTimeMgr* sync = Zelvio::CSingleton<Zelvio::CSyncTimeMgr>::Instance();
        if (Checked(m_ui->m_pChkAutoSyncTime))
            sync->StartSyncTime();
        else
            sync->StopSyncTime();
    }
    if (scaleChanged)
        emit SignalDisplayScaleChanged();
    return true;
}

void CSystemOptionWidget::OnDefault()
{
    Zelvio::CSystemCfg* settings = Settings();
    const tagSystemParamData before = settings->GetSystemParamData();
    bool video = false;
    bool cpu = false;
    bool network = false;
    if (before.ConfigType != tagSystemParamData::Default || settings->IsModified()) {
        settings->ResetDefault();
        const tagSystemParamData& after = settings->GetSystemParamData();
        video = std::string(before.VideoFile).substr(0, 256) != std::string(after.VideoFile).substr(0, 256);
        network = before.NetworkPerformance != after.NetworkPerformance;
        cpu = before.PlayPerformance != after.PlayPerformance;
        if (before.DisplayScale != after.DisplayScale)
            emit SignalDisplayScaleChanged();
        if (before.IsAutoSyncTime != after.IsAutoSyncTime) {
            Zelvio::CSyncTimeMgr* sync = Zelvio::CSingleton<Zelvio::CSyncTimeMgr>::Instance();
            if (after.IsAutoSyncTime)
                sync->StartSyncTime();
            else
                sync->StopSyncTime();
        }
    }
    Email()->Clear();
    if (!IsChanged())
        return;
    LoadSystemCfg();
    LoadEmailCfg();
    const QString text = tr("System configuration restore the default configuration.")
                         + ChangeTexts(video, cpu, network, int(settings->GetSystemParamData().NetworkPerformance));
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
    WriteSettingsLog();
}

void CSystemOptionWidget::OnClose()
{
    m_bClosing = true;
    if (IsChanged()
        && CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to save the modified system settings?"),
                                         this)
               == 1
        && !OnSave()) {
        // A refused field keeps the dialog open on it, with the input.
        m_bClosing = false;
        return;
    }
    close();
}

bool CSystemOptionWidget::IsClose()
{
    if (!IsChanged())
        return true;
    if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("System settings modified, do you want to save now?"), this)
        != 1)
        return false;
    return OnSave();
}

// ------------------------------------------------------------ sounds and small slots

QString CSystemOptionWidget::NotAWave()
{
    return tr("The file is not a wave file that can be played.");
}

void CSystemOptionWidget::PlaySound(const QString& file)
{
    const QString path = qZelvio::GetTargetPathFile(file);
    QString fault = tr("File does not exist.");
    if (!file.isEmpty() && QFileInfo::exists(path)) {
        if (CWaveFile(path).IsComplete()) {
            m_pSound->Play(path);
            return;
        }
        fault = NotAWave();
    }
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInfoAtRightBottomANDAddEvent(tr("Local Parameters Settings") + QLatin1Char(' ') + fault, this,
                                                    false);
}

void CSystemOptionWidget::OnBtnMotionClicked()
{
    PlaySound(m_ui->m_pCmbMotionSound->currentText());
}

void CSystemOptionWidget::OnBtnVideoClicked()
{
    PlaySound(m_ui->m_pCmbVideoAbnormalSound->currentText());
}

void CSystemOptionWidget::OnBtnAlarmClicked()
{
    PlaySound(m_ui->m_pCmbAlarmInputSound->currentText());
}

void CSystemOptionWidget::OnBtnDeviceClicked()
{
    PlaySound(m_ui->m_pCmbDveAbnormalSound->currentText());
}

void CSystemOptionWidget::OnAutoLoginChanged(int state)
{
    if (state == Qt::Unchecked)
        CWarningDlg::ShowMessageInfo(tr("Warning"),
                                     tr("You are required to use user name and password to log in next time"), this,
                                     false);
}

void CSystemOptionWidget::OnChkAutoSyncTime()
{
    m_ui->m_pEditSyncTime->setEnabled(Checked(m_ui->m_pChkAutoSyncTime));
}

void CSystemOptionWidget::OnDisplayScaleChanged()
{
    // The live view's windows exist once its container does.
    if (CMainViewContainer* container = CMainViewContainer::Get())
        container->SetPlayWndScale(int(Settings()->GetSystemParamData().DisplayScale));
}

void CSystemOptionWidget::OnConfirmKey()
{
    // The keys save nothing here; the buttons do.
}

// ------------------------------------------------------------ test mail

void CSystemOptionWidget::OnBtnTestEmailClicked()
{
    if (!CheckPort(false))
        return;
    // Every text goes into a field of 63 bytes: a longer stored one is
    // refused at its field rather than cut.
    const std::pair<QLineEdit*, QByteArray> texts[] = {
        {m_ui->m_pEditUserName, qZelvio::ConvertFromUnicodeByteArray(m_ui->m_pEditUserName->text(), false)},
        {m_ui->m_pEditEmailFrom, qZelvio::ConvertFromUnicodeByteArray(m_ui->m_pEditEmailFrom->text(), false)},
        {m_ui->m_pEditEmailTo, qZelvio::ConvertFromUnicodeByteArray(m_ui->m_pEditEmailTo->text(), false)},
    };
    for (const auto& text : texts) {
        if (text.second.size() > kMailFieldBytes) {
            m_ui->m_pStackedWidget->setCurrentIndex(kEmailPage);
            ShowTip(text.first, tr("The text cannot exceed %1 bytes.").arg(kMailFieldBytes));
            return;
        }
    }
    const bool ssl = m_ui->m_pSslCbox->isChecked();
    const QByteArray subject = qZelvio::ConvertFromUnicodeByteArray(tr("Email Test"), false);
    const QByteArray body = qZelvio::ConvertFromUnicodeByteArray(tr("Email test send successful."), false);
    const QByteArray server = qZelvio::ConvertFromUnicodeByteArray(m_ui->m_pEditSmtpServer->text(), false);
    // An empty field tests with the stored password.
    const QByteArray password = m_ui->m_pEditPassword->text().isEmpty()
                                    ? QByteArray(Email()->GetEmailData().SMTPPwd)
                                    : qZelvio::ConvertFromUnicodeByteArray(m_ui->m_pEditPassword->text(), false);
    // The page's values as they stand now; the send runs on a thread of its
    // own, and the button waits for its outcome.
    CMailSender::Mail mail;
    mail.server = server.toStdString();
    mail.port = uint16_t(m_ui->m_pEditSmtpPort->text().toInt());
    mail.ssl = ssl;
    mail.password = password.toStdString();
    Zelvio::CopyText(mail.from.user, texts[0].second.constData());
    Zelvio::CopyText(mail.from.address, texts[1].second.constData());
    Zelvio::CopyText(mail.from.name, texts[1].second.constData());
    Zelvio::CopyText(mail.to.address, texts[2].second.constData());
    Zelvio::CopyText(mail.to.name, texts[2].second.constData());
    mail.subject = subject.toStdString();
    mail.body = body.toStdString();
    const QString shownServer = m_ui->m_pEditSmtpServer->text();
    const QString shownPort = m_ui->m_pEditSmtpPort->text();
    m_bTestMailing = true;
    m_ui->pTestEmailBtn->setEnabled(false);
    QPointer<CSystemOptionWidget> self(this);
    CMailSender::Start(std::move(mail), [self, shownServer, shownPort](const CMailSender::Outcome& outcome) {
        if (self) {
            self->m_bTestMailing = false;
            self->m_ui->pTestEmailBtn->setEnabled(Allowed(PermissionType::SendEmail));
        }
        ShowTestMailOutcome(outcome, self.data(), shownServer, shownPort);
    });
}
