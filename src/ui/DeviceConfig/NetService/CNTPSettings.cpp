/*
 * Edits a device's NTP record through a field table and a check table that the constructor hands
 * to the base class. The server box and the zone box are not in the field table: they are pickers
 * whose slots, ServerChange and GetZoneTime, write into the server text and the two offset spin
 * boxes, which are. ShowNTPInfo therefore sets both pickers first and calls FillFields after them,
 * so that the record's own values stand. The enable box greys the other inputs through
 * ShowAllState and also switches the checks off.
 */
#include "CNTPSettings.h"

#include "ui_CNTPSettings.h"

#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Widget/CTextWidth.h"

#include <QAbstractItemView>

#include <cstddef>

namespace {

constexpr size_t kServerOffset = offsetof(CORLINK_NTPPARA, server);
constexpr size_t kServerBytes = sizeof(CORLINK_NTPPARA::server);
// Negative, because the presets carry their index from 0 up as item data; ServerChange tells the
// two apart by the sign.
constexpr int kCustomServer = -1;
// Zones with a minute part carry a code; whole hours carry the hour.
constexpr int kFirstMinuteZone = 2001;

// The minutes count away from zero in the direction of the hour: -4 and 30 stand for 4:30 behind
// GMT, not for 3:30 behind.
struct MinuteZone {
    int code, hours, minutes;
};
// Read both ways: ShowNTPInfo looks up a code by hours and minutes, GetZoneTime the offset by
// code. A code used in kZones but absent here would give an offset of 0:00.
constexpr MinuteZone kMinuteZones[] = { { 2001, -4, 30 }, { 2002, -3, 30 }, { 2003, 3, 30 }, { 2004, 4, 30 },
    { 2005, 5, 30 }, { 2006, 5, 45 }, { 2007, 6, 30 }, { 2008, 9, 30 } };

struct Zone {
    const char* text;
    int value;
};
// Value 0 occurs twice. findData returns the first match, so a stored offset of 0:00 shows as the
// Dublin entry even if Casablanca was picked; the offset is the same.
const Zone kZones[] = {
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-12:00)Eniwetok, Kwajalein"), -12 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-11:00) Midway Island, Samoa"), -11 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-10:00) Hawaii"), -10 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-09:00) Alaska"), -9 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-08:00) Pacific Time (US & Canada), Tijuana"), -8 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-07:00) Mountain Time (US & Canada), Arizona"), -7 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-06:00) Central Time (US & Canada), Mexico City"), -6 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-05:00) Eastern Time (US & Canada), Bogota, Lima, Qto"), -5 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-04:30) Caracas"), 2001 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-04:00) Atlantic Time (Canada), Caracas, La Paz"), -4 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-03:30) Newfoundland"), 2002 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-03:00) Brassila, Buenos Aires, Georgetown, Falkland Is"), -3 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-02:00) Mid-Atlantic, Ascension Is., St. Helena"), -2 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT-01:00) Azores, Cape Verde Islands"), -1 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT) Dublin, Edinburgh, London"), 0 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT) Casablanca, Monrovia, Lisbon"), 0 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+01:00) Amsterdam, Berlin, Brussels, Madrid, Paris, Rome"), 1 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+02:00) Cairo, Helsinki, Kaliningrad, South Africa"), 2 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+03:00) Baghdad, Riyadh, Moscow, Nairobi"), 3 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+03:30) Teheran"), 2003 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+04:00) Abu Dhabi, Baku, Muscat, Tbilisi"), 4 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+04:30) Kabul"), 2004 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+05:00) Ekaterinburg, Islamabad, Karachi, Tashkent"), 5 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+05:30) Madras, Bombay, New Delhi"), 2005 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+05:45) Kathmandu"), 2006 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+06:00) Almaty, Colombo, Dhaka, Novosibirsk"), 6 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+06:30) Rangoon"), 2007 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+07:00) Bangkok, Hanoi, Jakarta"), 7 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+08:00) Beijing, Hong Kong, Perth, Singapore, Taipei"), 8 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+09:00) Osaka, Sapporo, Seoul, Tokyo, Yakutsk"), 9 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+09:30) Darwin, Arteleku"), 2008 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+10:00) Canberra, Guam, Melbourne, Sydney, Vladivostok"), 10 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+11:00) Magadan, New Caledonia, Solomon Islands"), 11 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+12:00) Auckland, Wellington, Fiji, Marshall Island"), 12 },
    { QT_TRANSLATE_NOOP("CNTPSettings", "(GMT+13:00) Nuku'alofa"), 13 },
};

const char* const kPresetServers[] = { "pool.ntp.org", "europe.pool.ntp.org", "time.nist.gov" };

// Returns 0 for an empty text, for one that is no decimal number and for one above 65535, so
// "70000" gives 0. The callers can take 0 as invalid because their ranges begin at 1.
uint32_t TypedNumber(const QString& text)
{
    bool ok = false;
    const uint number = text.toUInt(&ok, 10);
    return ok && number <= 0xFFFF ? number : 0;
}

}  // namespace

CNTPSettings::CNTPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 510, 290);
    TakeOverConfirm(&CNTPSettings::SlotSettings);
    Ui::DlgNTPSettings& ui = *m_pUi;
    for (const Zone& zone : kZones)
        ui.m_pcomboBox_Zone->addItem(tr(zone.text), zone.value);
    ui.m_pcomboBox_Zone->view()->setFixedWidth(400);
    // Its width is the least: the longest zone's name widens the box.
    ui.m_pcomboBox_Zone->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    new CTextWidth(ui.m_pcomboBox_Zone);
    CTextWidth::Fit(ui.m_pcomboBox_Zone);
    GrowToContent();
    // A new QSpinBox runs from 0 to 99 and clamps what lies outside, so without this range the
    // zones west of GMT would show as 0. -12 to 13 are the whole hours in kZones.
    ui.m_pspinBox_Hour->setRange(-12, 13);
    // Wide enough for "-12" beside its arrows.
    ui.m_pspinBox_Hour->setMinimumWidth(qMax(60, ui.m_pspinBox_Hour->sizeHint().width()));
    ui.m_pspinBox_Minutes->setRange(0, 59);
    ui.m_pspinBox_Hour->setEnabled(false);
    ui.m_pspinBox_Minutes->setEnabled(false);
    ui.m_plineEdit_Server->setValidator(new CDeviceRegExpValidator(int(kServerBytes), this));
    ui.m_plineEdit_Port->setValidator(new CIntValidator(1, 65535, this));
    ui.m_plineEdit_Port->setToolTip(tr("NTP port ranges from 1 to 65535."));
    ui.m_plineEdit_Time->setValidator(new CIntValidator(1, 10080, this));
    ui.m_plineEdit_Time->setToolTip(tr("NTP synchronization interval ranges from 1 to 10080."));
    connect(ui.m_pcheckBox_Enable, &QCheckBox::stateChanged, this, &CNTPSettings::SetAllState);
    // Connected only now, after the zones are in: adding the first item selects it, which would
    // otherwise run GetZoneTime during the setup.
    connect(ui.m_pcomboBox_Zone, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNTPSettings::GetZoneTime);
    for (int i = 0; i < int(std::size(kPresetServers)); ++i)
        ui.m_pcomboBox_Server->addItem(QString::fromLatin1(kPresetServers[i]), i);
    // Has to stay the last entry, since ShowNTPInfo finds it at count() - 1.
    ui.m_pcomboBox_Server->addItem(tr("Customize"), kCustomServer);
    ui.m_pcomboBox_Server->setCurrentIndex(ui.m_pcomboBox_Server->count() - 1);
    connect(ui.m_pcomboBox_Server, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNTPSettings::ServerChange);

    BindRecord(m_NTPPara);
    SetFieldTable({
        { ui.m_plineEdit_Server, kServerOffset, FieldKind::TrimmedText, kServerBytes },
        { ui.m_plineEdit_Time, offsetof(CORLINK_NTPPARA, interval), FieldKind::UInt, 2 },
        { ui.m_pcheckBox_Enable, offsetof(CORLINK_NTPPARA, enabled), FieldKind::Flag, 1 },
        { ui.m_pspinBox_Hour, offsetof(CORLINK_NTPPARA, hourOffset), FieldKind::Int, 1 },
        { ui.m_pspinBox_Minutes, offsetof(CORLINK_NTPPARA, minuteOffset), FieldKind::Int, 1 },
        { ui.m_plineEdit_Port, offsetof(CORLINK_NTPPARA, port), FieldKind::UInt, 2 },
    });
    // The lambdas hold this or a field pointer, not the local reference ui, so they outlive the
    // constructor and read the widgets anew at each check.
    const auto on = [this]() { return m_pUi->m_pcheckBox_Enable->isChecked(); };
    const auto text = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto server = text(ui.m_plineEdit_Server);
    const auto port = text(ui.m_plineEdit_Port);
    const auto interval = text(ui.m_plineEdit_Time);
    // Each check passes while NTP is off, so empty fields raise no complaint then. The empty tests
    // come before the range tests because TypedNumber also gives 0 for an empty text, and the
    // range message would hide the more exact one.
    SetCheckTable({
        { [=]() { return !on() || !server().isEmpty(); }, tr("Server name cannot be empty."), ui.m_plineEdit_Server },
        { [=]() { return !on() || !server().contains(QLatin1Char('\'')); },
            tr("Server name cannot contain the following symbol (')."), ui.m_plineEdit_Server },
        { [=]() { return !on() || !port().isEmpty(); }, tr("Port cannot be empty."), ui.m_plineEdit_Port },
        { [=]() { return !on() || TypedNumber(port()) != 0; }, tr("Port range is 1 to 65535."), ui.m_plineEdit_Port },
        { [=]() { return !on() || !interval().isEmpty(); }, tr("Interval cannot be empty."), ui.m_plineEdit_Time },
        { [=]() {
             const uint32_t minutes = TypedNumber(interval());
             return !on() || (minutes != 0 && minutes <= 10080);
         },
            tr("Synchronization interval ranges from 1 to 10080."), ui.m_plineEdit_Time },
    });
}

CNTPSettings::~CNTPSettings() = default;

void CNTPSettings::ShowNTPInfo()
{
    Ui::DlgNTPSettings& ui = *m_pUi;
    const RecordView record = RecordView::Of(m_NTPPara);
    const QString server = record.Text(kServerOffset, kServerBytes);
    int preset = -1;
    for (int i = 0; i < int(std::size(kPresetServers)); ++i) {
        if (server == QLatin1String(kPresetServers[i]))
            preset = i;
    }
    // Runs ServerChange if the index changes, which clears the text for Customize or puts in the
    // preset's name. FillFields below brings the stored name back.
    ui.m_pcomboBox_Server->setCurrentIndex(preset >= 0 ? preset : ui.m_pcomboBox_Server->count() - 1);

    const int hours = m_NTPPara.hourOffset;
    const int minutes = m_NTPPara.minuteOffset;
    // A whole-hour offset is its own zone value: 8 and 0 give 8. With minutes the pair is looked
    // up: -3 and 30 give 2002, Newfoundland. A pair that is not listed, such as 5 and 15, selects
    // GMT in the box, while the spin boxes still get 5 and 15 from FillFields.
    int zone = hours;
    if (minutes != 0) {
        zone = 0;
        for (const MinuteZone& entry : kMinuteZones) {
            if (entry.hours == hours && entry.minutes == minutes)
                zone = entry.code;
        }
    }
    ui.m_pcomboBox_Zone->setCurrentIndex(ui.m_pcomboBox_Zone->findData(zone));
    // After the zone: the stored offset wins over the zone's.
    FillFields();
    // Called directly because stateChanged fires only on a change: a box that was unchecked and
    // stays so would leave the fields as the form made them.
    ShowAllState(m_NTPPara.enabled != 0);
}

void CNTPSettings::ServerChange(int)
{
    Ui::DlgNTPSettings& ui = *m_pUi;
    const bool custom = ui.m_pcomboBox_Server->currentData().toInt() < 0;
    // The text field is what gets stored, so a preset's name is written into it even though the
    // field is hidden.
    if (custom)
        ui.m_plineEdit_Server->clear();
    else
        ui.m_plineEdit_Server->setText(ui.m_pcomboBox_Server->currentText());
    ui.m_plineEdit_Server->setVisible(custom);
}

void CNTPSettings::SetAllState()
{
    ShowAllState(m_pUi->m_pcheckBox_Enable->isChecked());
}

void CNTPSettings::ShowAllState(bool enabled)
{
    Ui::DlgNTPSettings& ui = *m_pUi;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pcomboBox_Server, ui.m_plineEdit_Server,
             ui.m_plineEdit_Port, ui.m_plineEdit_Time, ui.m_pcomboBox_Zone })
        widget->setEnabled(enabled);
    // the offset only shows; it follows the zone
    if (!enabled)
        ui.m_pspinBox_Minutes->setEnabled(false);
}

void CNTPSettings::GetZoneTime()
{
    const int value = m_pUi->m_pcomboBox_Zone->currentData().toInt();
    int hours = value, minutes = 0;
    // Whole hours, the negative ones too, lie below 2001 and are taken as they are: -8 gives -8
    // and 0. A code is looked up: 2006 gives 5 and 45.
    if (value >= kFirstMinuteZone) {
        hours = 0;
        for (const MinuteZone& entry : kMinuteZones) {
            if (entry.code == value) {
                hours = entry.hours;
                minutes = entry.minutes;
            }
        }
    }
    m_pUi->m_pspinBox_Hour->setValue(hours);
    m_pUi->m_pspinBox_Minutes->setValue(minutes);
}

void CNTPSettings::SlotSettings()
{
    ConfirmFields();
}
