#include "CFTPSettings.h"

#include "ui_CFTPSettings.h"

#include "Public/CDeviceRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <QIntValidator>

#include <cstddef>

namespace {

const char* const kRoots[] = { QT_TRANSLATE_NOOP("CFTPSettings", "Save In Root Directory"),
    QT_TRANSLATE_NOOP("CFTPSettings", "Enable Top Directory"),
    QT_TRANSLATE_NOOP("CFTPSettings", "Enable Sub Two Directory") };
const char* const kTops[] = { QT_TRANSLATE_NOOP("CFTPSettings", "Enable Device Name"),
    QT_TRANSLATE_NOOP("CFTPSettings", "Enable Device Number"), QT_TRANSLATE_NOOP("CFTPSettings", "Enable Device Ip") };
const char* const kSubs[] = { QT_TRANSLATE_NOOP("CFTPSettings", "Enable Channel Name"),
    QT_TRANSLATE_NOOP("CFTPSettings", "Enable Channel Number") };

// A naming rule counts from 1; 0 shows as the first entry too.
int RuleIndex(uint16_t rule)
{
    return rule == 0 ? 0 : int(rule) - 1;
}

}  // namespace

CFTPSettings::CFTPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    // Wider than the form asks (and its fields 230 wide, not 180): at 380 the
    // second tab and the directory texts are cut.
    SetUpForm(m_pUi, 460, 355);
    TakeOverConfirm(&CFTPSettings::SlotSettings);
    HoldSecret(m_FTPCfg);
    HoldSecret(m_SecondFTPCfg);
    Ui::DlgFTPSettings& ui = *m_pUi;
    m_main = { 0, ui.m_pcheckBox_Enable, ui.m_plineEdit_Server, ui.m_plineEdit_Port, ui.m_plineEdit_Username,
        ui.m_plineEdit_Password, ui.m_pRootCBox, ui.m_pLevelOneCBox, ui.m_pLevelTwoCBox };
    m_second = { 1, ui.m_pcheckBox_SecondEnable, ui.m_plineEdit_SecondServer, ui.m_plineEdit_SecondPort,
        ui.m_plineEdit_SecondUsername, ui.m_plineEdit_SecondPassword, ui.m_pSecondRootCBox,
        ui.m_pSecondLevelOneCBox, ui.m_pSecondLevelTwoCBox };
    for (const Tab* tab : { &m_main, &m_second }) {
        tab->server->setValidator(new CDeviceRegExpValidator(int(sizeof m_FTPCfg.server), this));
        tab->port->setValidator(new QIntValidator(0, 65535, this));
        tab->port->setToolTip(tr("FTP port ranges from 0 to 65535."));
        tab->user->setValidator(new CDeviceRegExpValidator(int(sizeof m_FTPCfg.userName), this));
        tab->password->setMaxLength(int(sizeof m_FTPCfg.password));
        for (const char* text : kRoots)
            tab->root->addItem(tr(text));
        for (const char* text : kTops)
            tab->top->addItem(tr(text));
        for (const char* text : kSubs)
            tab->sub->addItem(tr(text));
    }
    ui.FTPtabWidget->setCurrentIndex(0);
    connect(ui.m_pcheckBox_Enable, &QCheckBox::stateChanged, this, &CFTPSettings::SetAllState);
    connect(ui.m_pcheckBox_SecondEnable, &QCheckBox::stateChanged, this, &CFTPSettings::OnSetSecondState);
    connect(ui.m_pRootCBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CFTPSettings::OnSlotCurrentIndexChanged);
    connect(ui.m_pSecondRootCBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CFTPSettings::OnSlotSecondIndexChanged);
    ShowAllState(false);
    ShowSecondState(false);
}

CFTPSettings::~CFTPSettings() = default;

SettingsFieldTable CFTPSettings::Fields(const Tab& tab)
{
    return {
        { tab.enable, offsetof(CORLINK_FTPCFG, enabled), FieldKind::Flag, 4 },
        { tab.server, offsetof(CORLINK_FTPCFG, server), FieldKind::TrimmedText, sizeof(CORLINK_FTPCFG::server),
            RecordCodec::Ascii },
        { tab.port, offsetof(CORLINK_FTPCFG, port), FieldKind::UInt, 4 },
        { tab.user, offsetof(CORLINK_FTPCFG, userName), FieldKind::TrimmedText, sizeof(CORLINK_FTPCFG::userName) },
        { tab.password, offsetof(CORLINK_FTPCFG, password), FieldKind::TrimmedText,
            sizeof(CORLINK_FTPCFG::password), RecordCodec::Ascii },
    };
}

void CFTPSettings::Show(const Tab& tab, const CORLINK_FTPCFG& record)
{
    FillSettingsFields(RecordView::Of(record), Fields(tab));
    // The box's change does not reach a box already as stored.
    ShowState(tab, record.enabled != 0);
    tab.root->setCurrentIndex(record.dirLevel);
    tab.top->setCurrentIndex(RuleIndex(record.topDirMode));
    tab.sub->setCurrentIndex(RuleIndex(record.subDirMode));
}

void CFTPSettings::Write(const Tab& tab, CORLINK_FTPCFG& record)
{
    RecordView view = RecordView::Of(record);
    WriteSettingsFields(view, Fields(tab));
    // A port beyond 16 bits is written as none; a list without a choice as
    // its index (-1) or the rule 0.
    record.port = TypedPort(tab.port->text());
    record.dirLevel = tab.root->currentIndex();
    record.topDirMode = uint16_t(tab.top->currentIndex() + 1);
    record.subDirMode = uint16_t(tab.sub->currentIndex() + 1);
}

void CFTPSettings::ShowFTPInfo()
{
    Show(m_main, m_FTPCfg);
    if (m_bSecondFTP)
        Show(m_second, m_SecondFTPCfg);
    else
        m_pUi->FTPtabWidget->setTabEnabled(m_second.index, false);
}

void CFTPSettings::ShowState(const Tab& tab, bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*> { tab.server, tab.port, tab.user, tab.password, tab.root })
        widget->setEnabled(on);
}

void CFTPSettings::ShowAllState(bool on)
{
    ShowState(m_main, on);
}

void CFTPSettings::ShowSecondState(bool on)
{
    ShowState(m_second, on);
}

void CFTPSettings::FollowSwitch(const Tab& tab)
{
    const bool on = tab.enable->isChecked();
    ShowState(tab, on);
    // A naming list the directory level keeps off stays off.
    for (QComboBox* naming : { tab.top, tab.sub }) {
        if (naming->isEnabled())
            naming->setEnabled(on);
    }
}

void CFTPSettings::FollowLevel(const Tab& tab, int level)
{
    if (level < 0 || level > 2)
        return;
    tab.top->setEnabled(level >= 1);
    tab.sub->setEnabled(level == 2);
}

void CFTPSettings::SetAllState()
{
    FollowSwitch(m_main);
}

void CFTPSettings::OnSetSecondState()
{
    FollowSwitch(m_second);
}

void CFTPSettings::OnSlotCurrentIndexChanged(int level)
{
    FollowLevel(m_main, level);
}

void CFTPSettings::OnSlotSecondIndexChanged(int level)
{
    FollowLevel(m_second, level);
}

SettingsCheckTable CFTPSettings::Checks(const Tab& tab, bool second) const
{
    const auto on = [box = tab.enable]() { return box->isChecked(); };
    const auto text = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto server = text(tab.server);
    const auto user = text(tab.user);
    const auto password = text(tab.password);
    const auto port = text(tab.port);
    const QLatin1Char quote('\'');
    SettingsCheckTable checks {
        { [=]() { return !on() || !server().isEmpty(); }, tr("FTP Server cannot be empty."), tab.server },
        { [=]() { return !on() || qZelvio::IsAvailableIpv4(server()); }, tr("IP address is not correct."),
            tab.server },
        { [=]() { return !on() || !user().isEmpty(); }, tr("User Name cannot be empty."), tab.user },
        { [=]() { return !on() || !user().contains(quote); }, tr("User Name contain the following symbol (')!"),
            tab.user },
        { [=]() { return !on() || !password().isEmpty(); }, tr("Password cannot be empty."), tab.password },
        { [=]() { return !on() || !password().contains(quote); }, tr("Password contain the following symbol (')."),
            tab.password },
    };
    if (second)
        checks.push_back({ [=]() { return !on() || TypedPort(port()) != 0; }, tr("FTP Port ranges from 0 to 65535."),
            tab.port });
    else
        checks.push_back({ [=]() { return !on() || !port().isEmpty(); }, tr("FTP Port cannot be empty."), tab.port });
    return checks;
}

void CFTPSettings::SlotSettings()
{
    for (const Tab* tab : { &m_main, &m_second }) {
        if (tab == &m_second && !m_bSecondFTP)
            break;
        const CORLINK_FTPCFG& record = tab == &m_second ? m_SecondFTPCfg : m_FTPCfg;
        if (!CheckFields(Checks(*tab, tab == &m_second))
            || !CheckStorableTexts(RecordView::Of(record), Fields(*tab)))
            return;
    }
    Write(m_main, m_FTPCfg);
    Write(m_second, m_SecondFTPCfg);
    accept();
}
