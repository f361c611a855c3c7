/*
 * Shows stored values in combo boxes and check boxes and reads them back without altering what the
 * user left alone. Showing a value notes it when the control has no equal for it, and the names
 * already noted are remembered until Reset.
 */
#include "AsReadFields.h"

#include "Log/LogService.h"

#include <QAbstractButton>
#include <QComboBox>

#include <utility>

AsReadFields::AsReadFields(QString owner) : m_owner(std::move(owner))
{
}

void AsReadFields::Reset()
{
    m_said.clear();
}

void AsReadFields::Note(const QString& field, bool cannotGiveBack, const QString& value)
{
    if (!cannotGiveBack || m_said.contains(field))
        return;
    m_said.insert(field);
    ZLOG(INF, "[ov][AsReadFields]%s: %s holds %s, which its control cannot give back: kept as read until changed",
         m_owner.toUtf8().constData(), field.toUtf8().constData(), value.toUtf8().constData());
}

int AsReadFields::ChoiceOf(const QComboBox* box, qint64 value, int fallback)
{
    const int index = box->findData(QVariant::fromValue(value));
    return index >= 0 ? index : fallback;
}

void AsReadFields::ShowChoice(const QString& field, QComboBox* box, qint64 value, int fallback)
{
    box->setCurrentIndex(ChoiceOf(box, value, fallback));
    Note(field, box->findData(QVariant::fromValue(value)) < 0, QString::number(value));
}

qint64 AsReadFields::TakenChoiceValue(const QComboBox* box, qint64 stored, int fallback)
{
    // Without this, the invalid data of no item would read as 0 and replace the stored value.
    if (box->currentIndex() < 0)
        return stored;
    // A stored 7 that no item has, with fallback 0, shows row 0: row 0 still current returns 7,
    // while row 2 returns that row's data.
    return Taken(stored, ChoiceOf(box, stored, fallback), box->currentIndex(), box->currentData().toLongLong());
}

void AsReadFields::ShowFlag(const QString& field, QAbstractButton* box, qint64 value, Ticks rule)
{
    box->setChecked(Ticked(value, rule));
    Note(field, !FlagGivesBack(value), QString::number(value));
}
