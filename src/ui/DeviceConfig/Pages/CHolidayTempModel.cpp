#include "CHolidayTempModel.h"

#include "ClientConfig/ClientPropertyMgr.h"
#include "Public/GuiHelper.h"
#include "Public/CSingleton.h"

#include <QDate>

#include <cstring>

namespace {

constexpr int kWholeDevice = -1;

int Year(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

// A by-month holiday's day in a leap year, so that 29 February takes part.
constexpr int kMonthYear = 2000;

QDate StartDate(const CORLINK_HOLIDAY_PARAM& h)
{
    return h.dateMode == CHolidayTempModel::kByDay ? QDate(Year(h.dates), h.dates[2], h.dates[3])
                                                    : QDate(kMonthYear, h.dates[0], h.dates[1]);
}

QDate EndDate(const CORLINK_HOLIDAY_PARAM& h)
{
    return h.dateMode == CHolidayTempModel::kByDay ? QDate(Year(h.dates + 4), h.dates[6], h.dates[7])
                                                    : QDate(kMonthYear, h.dates[2], h.dates[3]);
}

QLocale CurrentLocale()
{
    if (const ClientLanguageProperty* language
        = Zelvio::CSingleton<ClientPropertyMgr>::Instance()->GetClientCurLanguageProperty())
        return language->m_locale;
    return QLocale(QLocale::English);
}

}  // namespace

CHolidayTempModel::CHolidayTempModel(int userId, QObject* parent) : QStandardItemModel(parent), m_iUserId(userId)
{
    CORLINK_HOLIDAY_PARAM_CFG read {};
    if (!GetHolidayParmCfg(&read))
        return;
    m_record.Loaded() = read;
    m_record.CopyLoadedToEdited();
    Reload();
}

bool CHolidayTempModel::GetHolidayParmCfg(CORLINK_HOLIDAY_PARAM_CFG* cfg) const
{
    CORLINK_HOLIDAY_PARAM_CFG buffer {};
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(m_iUserId, CORLINK_GET_HOLIDAY_PARAM_CFG, kWholeDevice, &buffer, sizeof buffer,
                              &returned))
        return false;
    *cfg = buffer;
    return true;
}

const CORLINK_HOLIDAY_PARAM* CHolidayTempModel::GetHolidayParm(int row) const
{
    if (row < 0 || row >= kHolidays)
        return nullptr;
    return &m_record.Edited().holiday[row];
}

bool CHolidayTempModel::SetHolidayParm(int row, const CORLINK_HOLIDAY_PARAM& holiday)
{
    if (row < 0 || row >= kHolidays || PraseCross(row, holiday))
        return false;
    m_record.Edited().holiday[row] = holiday;
    Reload();
    return true;
}

bool CHolidayTempModel::SetHolidayParmCfg()
{
    if (!m_record.Differs())
        return true;
    CORLINK_HOLIDAY_PARAM_CFG& edited = m_record.Edited();
    if (!CORLINK_SetDVRConfig(m_iUserId, CORLINK_SET_HOLIDAY_PARAM_CFG, kWholeDevice, &edited, sizeof edited))
        return false;
    m_record.Commit();
    return true;
}

QString CHolidayTempModel::GetIndexOfWeek(int week)
{
    switch (week) {
    case 1:
        return tr(" First Week ");
    case 2:
        return tr(" Second Week ");
    case 3:
        return tr(" Third Week ");
    case 4:
        return tr(" Fourth Week ");
    case 5:
        return tr(" The Last Week ");
    default:
        return QString();
    }
}

QString CHolidayTempModel::GetMonthDayName(const QLocale& locale, int month, int day)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        return QString::number(month) + tr("month") + QLatin1Char(' ') + QString::number(day) + tr("Day2");
    case QLocale::English:
        return QString::number(day) + QLatin1Char('.') + locale.standaloneMonthName(month, QLocale::ShortFormat);
    default:
        return locale.standaloneMonthName(month, QLocale::LongFormat) + QLatin1Char(' ') + QString::number(day);
    }
}

QString CHolidayTempModel::DayText(const CORLINK_HOLIDAY_PARAM& h, bool end, const QLocale& locale)
{
    // The last day's bytes follow the first day's: two by month, three by
    // week, four by day. A holiday never set holds zeros: no month, no text
    // (not "0.").
    const auto month = [](uint8_t value) { return value >= 1 && value <= 12; };
    switch (h.dateMode) {
    case kByMonth: {
        const uint8_t* d = h.dates + (end ? 2 : 0);
        return month(d[0]) && d[1] > 0 ? GetMonthDayName(locale, d[0], d[1]) : QString();
    }
    case kByWeek: {
        const uint8_t* d = h.dates + (end ? 3 : 0);
        if (!month(d[0]))
            return QString();
        return locale.standaloneMonthName(d[0], QLocale::LongFormat) + GetIndexOfWeek(d[1])
            + locale.standaloneDayName(d[2], QLocale::LongFormat);
    }
    case kByDay: {
        const uint8_t* d = h.dates + (end ? 4 : 0);
        if (!month(d[2]) || d[3] == 0)
            return QString();
        return QStringLiteral("%1-%2-%3").arg(Year(d)).arg(d[2]).arg(d[3]);
    }
    default:
        return QString();
    }
}

void CHolidayTempModel::Reload()
{
    const QLocale locale = CurrentLocale();
    setColumnCount(6);
    const QStringList headers { tr("Index"), tr("Holiday Name"), tr("Status"), tr("Start Date"), tr("End Date"),
        tr("Edit") };
    for (int column = 0; column < headers.size(); ++column)
        setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
    setRowCount(kHolidays);
    const QIcon edit = qZelvio::CachedIcon(QStringLiteral(":/images/MainView/PTZ/modify.png"));
    for (int row = 0; row < kHolidays; ++row) {
        const CORLINK_HOLIDAY_PARAM& h = m_record.Edited().holiday[row];
        const QString texts[] = { QString::number(row + 1),
            qZelvio::ConvertToUnicode(QByteArray(h.name, int(strnlen(h.name, sizeof h.name))).constData(), true),
            h.enabled ? tr("Open") : tr("Close"), DayText(h, false, locale), DayText(h, true, locale), QString() };
        for (int column = 0; column < 6; ++column) {
            auto* item = new QStandardItem(texts[column]);
            item->setEditable(false);
            if (column == 5) {
                item->setData(edit, Qt::DecorationRole);
                item->setData(true, kEditRole);
            }
            setItem(row, column, item);
        }
    }
}

bool CHolidayTempModel::PraseCross(int row, const CORLINK_HOLIDAY_PARAM& h) const
{
    if (!h.enabled || (h.dateMode != kByDay && h.dateMode != kByMonth))
        return false;
    const qint64 s1 = StartDate(h).toJulianDay(), e1 = EndDate(h).toJulianDay();
    for (int other = 0; other < kHolidays; ++other) {
        const CORLINK_HOLIDAY_PARAM& m = m_record.Edited().holiday[other];
        if (other == row || !m.enabled || m.dateMode != h.dateMode)
            continue;
        const qint64 s2 = StartDate(m).toJulianDay(), e2 = EndDate(m).toJulianDay();
        if ((s2 <= s1 && s1 <= e2) || (s2 <= e1 && e1 <= e2) || (s1 <= s2 && e2 <= e1))
            return true;
    }
    return false;
}
