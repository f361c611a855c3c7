/*
 * Turns numeric record type codes into translated names, icons and the rows of a selection list.
 * One constant table holds two sets of names and icons, and both the lookups by code and the list
 * builder read it, so a type is changed in one place. OnEnableCard() throws the rows away and
 * builds them again from the set asked for; the constructor calls it once, so a new model starts
 * with the ordinary list.
 */
#include "CRecordFileTypeModel.h"

#include "Public/GuiHelper.h"

#include <QCoreApplication>

namespace {

enum class TypeIcon { None, Continuous, Event, Command };

struct RecordType {
    int code;
    // A null name marks a code that the set does not have: 8 and 9 exist in the card set alone. A
    // code can also differ between the sets: 7 is "Intelligent Record" with the command icon in
    // one and "Vibration Alarm" with the event icon in the other.
    const char* ordinary;
    const char* card;
    TypeIcon ordinaryIcon;
    TypeIcon cardIcon;
};

// Code 5 ("Command") is known but never offered.
constexpr int kNeverOffered = 5;
// Upper bound of the loop that builds the rows, not the highest code in the table; both lists end
// earlier, at their first code without a name.
constexpr int kLastCode = 19;

const RecordType kTypes[] = {
    {255, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "All"), QT_TRANSLATE_NOOP("CRecordFileTypeModel", "All"),
     TypeIcon::None, TypeIcon::None},
    {0, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Schedule"), QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Schedule"),
     TypeIcon::Continuous, TypeIcon::Continuous},
    {1, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Motion Detection"),
     QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Motion Detection"), TypeIcon::Event, TypeIcon::Event},
    {2, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Alarm"),
     QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Approach Alarm"), TypeIcon::Event, TypeIcon::Event},
    {3, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Alarm | Motion"),
     QT_TRANSLATE_NOOP("CRecordFileTypeModel", "CashOut Alarm"), TypeIcon::Event, TypeIcon::Event},
    {4, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Alarm & Motion"),
     QT_TRANSLATE_NOOP("CRecordFileTypeModel", "CashIn Alarm"), TypeIcon::Event, TypeIcon::Event},
    {5, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Command"), QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Command"),
     TypeIcon::Command, TypeIcon::Command},
    {6, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Manual Record"),
     QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Manual Record"), TypeIcon::Continuous, TypeIcon::Continuous},
    {7, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Intelligent Record"),
     QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Vibration Alarm"), TypeIcon::Command, TypeIcon::Event},
    {8, nullptr, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Environment Alarm"), TypeIcon::None, TypeIcon::Event},
    {9, nullptr, QT_TRANSLATE_NOOP("CRecordFileTypeModel", "Intelligent Alarm"), TypeIcon::None, TypeIcon::Command},
};

const RecordType* Find(int code)
{
    for (const RecordType& type : kTypes) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

QString Text(const char* source)
{
    // The table holds untranslated source text, so the translation happens here on each call,
    // under the same context name the table entries were marked with.
    return source ? QCoreApplication::translate("CRecordFileTypeModel", source) : QString();
}

QIcon Icon(TypeIcon icon)
{
    switch (icon) {
    case TypeIcon::Continuous:
        return qZelvio::CachedIcon(QStringLiteral(":images/public/Timeslider/IconContinuous.png"));
    case TypeIcon::Event:
        return qZelvio::CachedIcon(QStringLiteral(":images/public/Timeslider/IconEvent.png"));
    case TypeIcon::Command:
        return qZelvio::CachedIcon(QStringLiteral(":images/public/Timeslider/IconCommand.png"));
    case TypeIcon::None:
        break;
    }
    return QIcon();
}

}  // namespace

CRecordFileTypeModel::CRecordFileTypeModel(QObject* parent) : QStandardItemModel(parent)
{
    OnEnableCard(false);
}

QString CRecordFileTypeModel::GetRecordFileName(int code) const
{
    const RecordType* type = Find(code);
    return type ? Text(type->ordinary) : QString();
}

QString CRecordFileTypeModel::GetRecordFlieNameWithCard(int code) const
{
    const RecordType* type = Find(code);
    return type ? Text(type->card) : QString();
}

QIcon CRecordFileTypeModel::GetRecordIcon(int code) const
{
    const RecordType* type = Find(code);
    return type ? Icon(type->ordinaryIcon) : QIcon();
}

QIcon CRecordFileTypeModel::GetRecordIconWithCard(int code) const
{
    const RecordType* type = Find(code);
    return type ? Icon(type->cardIcon) : QIcon();
}

void CRecordFileTypeModel::OnEnableCard(bool card)
{
    // Removing the rows deletes their items, so a selection made in the old list has to be made
    // again after a switch.
    removeRows(0, rowCount());
    // 255 first, then upwards from 0 until the first code without a text.
    for (int step = -1; step <= kLastCode; ++step) {
        const int code = step < 0 ? kAllTypes : step;
        if (code == kNeverOffered)
            continue;
        // The ordinary list gives 255, 0 to 4, 6 and 7 and ends at 8, whose name is null; the card
        // list goes on through 8 and 9 and ends at 10, which the table lacks. Code 5 has a name,
        // so it must be passed over before this test, and with continue, or 6 and 7 would be lost.
        const QString text = card ? GetRecordFlieNameWithCard(code) : GetRecordFileName(code);
        if (text.isEmpty())
            break;
        auto* row = new QStandardItem(card ? GetRecordIconWithCard(code) : GetRecordIcon(code), text);
        row->setData(code, Qt::UserRole);
        appendRow(row);
    }
}
