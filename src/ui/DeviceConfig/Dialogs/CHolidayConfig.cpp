#include "CHolidayConfig.h"

#include "ui_CHolidayConfig.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/Pages/CHolidayTempModel.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <QDate>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kEnabledOffset = offsetof(CORLINK_HOLIDAY_PARAM, enabled);
constexpr size_t kModeOffset = offsetof(CORLINK_HOLIDAY_PARAM, dateMode);
constexpr size_t kNameOffset = offsetof(CORLINK_HOLIDAY_PARAM, name);
constexpr size_t kNameBytes = sizeof(CORLINK_HOLIDAY_PARAM::name);

const char* const kMonths[] = { QT_TRANSLATE_NOOP("CHolidayConfig", "January"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "February"), QT_TRANSLATE_NOOP("CHolidayConfig", "March"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "April"), QT_TRANSLATE_NOOP("CHolidayConfig", "May"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "June"), QT_TRANSLATE_NOOP("CHolidayConfig", "July"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "August"), QT_TRANSLATE_NOOP("CHolidayConfig", "September"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "October"), QT_TRANSLATE_NOOP("CHolidayConfig", "November"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "December") };
const char* const kWeeks[] = { QT_TRANSLATE_NOOP("CHolidayConfig", "The first"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "The second"), QT_TRANSLATE_NOOP("CHolidayConfig", "The third"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "Fourth"), QT_TRANSLATE_NOOP("CHolidayConfig", "The last") };
const char* const kWeekdays[] = { QT_TRANSLATE_NOOP("CHolidayConfig", "Monday"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "Tuesday"), QT_TRANSLATE_NOOP("CHolidayConfig", "Wednesday"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "Thursday"), QT_TRANSLATE_NOOP("CHolidayConfig", "Friday"),
    QT_TRANSLATE_NOOP("CHolidayConfig", "Saturday"), QT_TRANSLATE_NOOP("CHolidayConfig", "Sunday") };

template <size_t N>
void Fill(QComboBox* box, const char* const (&texts)[N])
{
    for (const char* text : texts)
        box->addItem(CHolidayConfig::tr(text));
}

void FillDays(QComboBox* box)
{
    for (int day = 1; day <= 31; ++day)
        box->addItem(QString::number(day));
}

// A list's index as the 1-based number the record keeps.
uint8_t Number(const QComboBox* box)
{
    return uint8_t(box->currentIndex() + 1);
}

void SetIndex(QComboBox* box, int number)
{
    box->setCurrentIndex(number >= 1 && number <= box->count() ? number - 1 : -1);
}

QDate DateAt(const uint8_t* bytes)
{
    return QDate(bytes[0] | (bytes[1] << 8), bytes[2], bytes[3]);
}

void PutDate(uint8_t* bytes, const QDate& date)
{
    bytes[0] = uint8_t(date.year() & 0xFF);
    bytes[1] = uint8_t(date.year() >> 8);
    bytes[2] = uint8_t(date.month());
    bytes[3] = uint8_t(date.day());
}

}  // namespace

CHolidayConfig::CHolidayConfig(CHolidayTempModel* model, int row, QWidget* parent)
    : CSettingsDialog(parent), m_pModel(model), m_iRow(row)
{
    SetUpForm(m_pUi, 420, 300);
    SetTitle(tr("Edit Holiday"));
    Ui::UiHolidayConfig& ui = *m_pUi;
    ui.m_pLEditHolidayName->setValidator(new CDeviceRegExpValidator(int(kNameBytes), this));
    ui.m_pComboBoxMode->addItem(tr("By Month"));
    ui.m_pComboBoxMode->addItem(tr("By Week"));
    ui.m_pComboBoxMode->addItem(tr("By Day"));
    for (QComboBox* box : { ui.m_pStartWeekMonthComboBox, ui.m_pEndWeekMonthComboBox, ui.m_pStartMonthComboBox,
             ui.m_pEndMonthComboBox })
        Fill(box, kMonths);
    Fill(ui.m_pStartIndexComboBox, kWeeks);
    Fill(ui.m_pEndIndexComboBox, kWeeks);
    Fill(ui.m_pStartWeekComboBox, kWeekdays);
    Fill(ui.m_pEndWeekComboBox, kWeekdays);
    FillDays(ui.m_pStartDayComboBox);
    FillDays(ui.m_pEndDayComboBox);
    for (QDateEdit* edit : { ui.m_pStartDateEdit, ui.m_pEndDateEdit })
        edit->setDateRange(QDate(1970, 1, 1), QDate(2037, 12, 31));

    QLineEdit* name = ui.m_pLEditHolidayName;
    BindRecord(m_holiday);
    SetFieldTable({
        { ui.m_pChkBoxEnableHoliday, kEnabledOffset, FieldKind::Flag, 1 },
        { name, kNameOffset, FieldKind::TrimmedText, kNameBytes, RecordCodec::Device },
        { ui.m_pComboBoxMode, kModeOffset, FieldKind::ChoiceIndex, 1 },
    });
    SetCheckTable({
        { [name] { return !name->text().trimmed().isEmpty(); }, tr("Holiday name cannot be empty."), name },
        { [name] {
              const QString text = name->text().trimmed();
              return !text.contains(QLatin1Char('%')) && qZelvio::IsInputValid(text);
          },
            tr("Holiday name cannot contain the following symbol (')."), name },
        { [name] { return qZelvio::ConvertFromUnicodeByteArray(name->text().trimmed(), true).size() <= int(kNameBytes); },
            tr("Holiday name is too long."), name },
    });

    OnSlotCurrentIndexChanged(0);
    connect(ui.m_pComboBoxMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CHolidayConfig::OnSlotCurrentIndexChanged);
    SetHolidayConfig(row);
    TakeOverConfirm(&CHolidayConfig::OnSlotSaveConfig);
}

CHolidayConfig::~CHolidayConfig() = default;

void CHolidayConfig::SetHolidayConfig(int row)
{
    if (const CORLINK_HOLIDAY_PARAM* holiday = m_pModel ? m_pModel->GetHolidayParm(row) : nullptr)
        m_holiday = *holiday;
    FillFields();
    Ui::UiHolidayConfig& ui = *m_pUi;
    const uint8_t* d = m_holiday.dates;
    switch (m_holiday.dateMode) {
    case CHolidayTempModel::kByDay:
        ui.m_pStartDateEdit->setDate(DateAt(d));
        ui.m_pEndDateEdit->setDate(DateAt(d + 4));
        break;
    case CHolidayTempModel::kByWeek:
        SetIndex(ui.m_pStartWeekMonthComboBox, d[0]);
        SetIndex(ui.m_pStartIndexComboBox, d[1]);
        SetIndex(ui.m_pStartWeekComboBox, d[2]);
        SetIndex(ui.m_pEndWeekMonthComboBox, d[3]);
        SetIndex(ui.m_pEndIndexComboBox, d[4]);
        SetIndex(ui.m_pEndWeekComboBox, d[5]);
        break;
    case CHolidayTempModel::kByMonth:
        SetIndex(ui.m_pStartMonthComboBox, d[0]);
        SetIndex(ui.m_pStartDayComboBox, d[1]);
        SetIndex(ui.m_pEndMonthComboBox, d[2]);
        SetIndex(ui.m_pEndDayComboBox, d[3]);
        break;
    default:
        break;
    }
}

void CHolidayConfig::OnSlotCurrentIndexChanged(int mode)
{
    if (mode < CHolidayTempModel::kByMonth || mode > CHolidayTempModel::kByDay)
        return;
    Ui::UiHolidayConfig& ui = *m_pUi;
    const bool byMonth = mode == CHolidayTempModel::kByMonth;
    const bool byWeek = mode == CHolidayTempModel::kByWeek;
    const bool byDay = mode == CHolidayTempModel::kByDay;
    for (QWidget* w : { static_cast<QWidget*>(ui.m_pStartMonthComboBox), static_cast<QWidget*>(ui.m_pStartDayComboBox),
             static_cast<QWidget*>(ui.m_pEndMonthComboBox), static_cast<QWidget*>(ui.m_pEndDayComboBox) })
        w->setVisible(byMonth);
    for (QWidget* w : { ui.m_pStartWeekMonthComboBox, ui.m_pStartIndexComboBox, ui.m_pStartWeekComboBox,
             ui.m_pEndWeekMonthComboBox, ui.m_pEndIndexComboBox, ui.m_pEndWeekComboBox })
        w->setVisible(byWeek);
    ui.m_pStartDateEdit->setVisible(byDay);
    ui.m_pEndDateEdit->setVisible(byDay);
}

void CHolidayConfig::Notify(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

bool CHolidayConfig::StoreDates()
{
    Ui::UiHolidayConfig& ui = *m_pUi;
    uint8_t* d = m_holiday.dates;
    const QString order = tr("The start time should be earlier than  end time.");
    // A list left without a choice would store month, week or day 0: an
    // enabled holiday that the device takes for no day at all.
    if (ui.m_pChkBoxEnableHoliday->isChecked()) {
        std::vector<QComboBox*> lists;
        if (ui.m_pComboBoxMode->currentIndex() == CHolidayTempModel::kByMonth)
            lists = { ui.m_pStartMonthComboBox, ui.m_pStartDayComboBox, ui.m_pEndMonthComboBox,
                      ui.m_pEndDayComboBox };
        else if (ui.m_pComboBoxMode->currentIndex() == CHolidayTempModel::kByWeek)
            lists = { ui.m_pStartWeekMonthComboBox, ui.m_pStartIndexComboBox, ui.m_pStartWeekComboBox,
                      ui.m_pEndWeekMonthComboBox, ui.m_pEndIndexComboBox, ui.m_pEndWeekComboBox };
        for (QComboBox* list : lists) {
            if (list->currentIndex() < 0)
                return Refuse(list, tr("Holiday date error!"));
        }
    }
    switch (ui.m_pComboBoxMode->currentIndex()) {
    case CHolidayTempModel::kByDay: {
        const QDate start = ui.m_pStartDateEdit->date(), end = ui.m_pEndDateEdit->date();
        if (start > end) {
            Notify(order);
            return false;
        }
        PutDate(d, start);
        PutDate(d + 4, end);
        return true;
    }
    case CHolidayTempModel::kByWeek: {
        const uint8_t sm = Number(ui.m_pStartWeekMonthComboBox), sw = Number(ui.m_pStartIndexComboBox),
                      sd = Number(ui.m_pStartWeekComboBox), em = Number(ui.m_pEndWeekMonthComboBox),
                      ew = Number(ui.m_pEndIndexComboBox), ed = Number(ui.m_pEndWeekComboBox);
        if (em < sm || (em == sm && ew < sw)) {
            Notify(tr("Holiday date error!"));
            return false;
        }
        const uint8_t bytes[] = { sm, sw, sd, em, ew, ed };
        std::copy(std::begin(bytes), std::end(bytes), d);
        return true;
    }
    case CHolidayTempModel::kByMonth: {
        const int sm = Number(ui.m_pStartMonthComboBox), sdy = Number(ui.m_pStartDayComboBox),
                  em = Number(ui.m_pEndMonthComboBox), edy = Number(ui.m_pEndDayComboBox);
        if (!qZelvio::ParseMonthValid(sm, sdy) || !qZelvio::ParseMonthValid(em, edy)) {
            Notify(tr("Holiday date error!"));
            return false;
        }
        if (em < sm || (em == sm && edy < sdy)) {
            Notify(order);
            return false;
        }
        d[0] = uint8_t(sm);
        d[1] = uint8_t(sdy);
        d[2] = uint8_t(em);
        d[3] = uint8_t(edy);
        return true;
    }
    default:
        return true;
    }
}

void CHolidayConfig::OnSlotSaveConfig()
{
    if (!CheckFields() || !StoreDates())
        return;
    WriteFields();
    if (m_pModel && m_pModel->SetHolidayParm(m_iRow, m_holiday))
        accept();
    else
        Notify(tr("The time cross."));
}
