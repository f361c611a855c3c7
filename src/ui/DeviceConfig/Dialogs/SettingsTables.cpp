/*
 * Moves values between record fields and the controls of a settings dialog, driven by a table with
 * one row per field. Filling runs ShowField on each row; writing runs WriteField, which first asks
 * KeptAsRead whether the control merely shows a clamped device value. The type of the widget and
 * the kind of the field together choose the conversion, and a pair that does not match does
 * nothing. Separate helpers run ordered input checks and find texts that a codec or field width
 * cannot hold.
 */
#include "SettingsTables.h"

#include "AsReadFields.h"
#include "Public/GuiHelper.h"

#include "Log/LogService.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

const char* const kOutOfRangeLogged = "zelvioOutOfRangeLogged";

// A letter the codec lacks is written as "?": a password of such letters
// would let in any other of them.
bool CodecHolds(const QString& text, RecordCodec codec)
{
    switch (codec) {
    case RecordCodec::Device:
        return qZelvio::DeviceCanStore(text);
    case RecordCodec::Ascii:
        // The round trip shows the loss: a letter outside Latin-1 does not come back as itself.
        return QString::fromLatin1(text.toLatin1()) == text;
    case RecordCodec::Locale:
        return qZelvio::ConvertToUnicode(qZelvio::ConvertFromUnicodeByteArray(text, false).constData(), false)
            == text;
    case RecordCodec::Utf8:
        break;
    }
    return true;
}

bool IsNumber(FieldKind kind)
{
    return kind == FieldKind::UInt || kind == FieldKind::Int;
}

// 64 bits hold both ranges, so an unsigned 4294967295 stays apart from a signed -1.
qint64 ReadNumber(const RecordView& record, const SettingsField& field)
{
    if (field.kind == FieldKind::Int)
        return record.Int(field.offset, field.width);
    return record.UInt(field.offset, field.width);
}

void ShowField(const RecordView& record, const SettingsField& field)
{
    QWidget* widget = field.widget;
    // A null widget fails each of these casts, so its row is skipped.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (IsNumber(field.kind))
            edit->setText(QString::number(ReadNumber(record, field)));
        else if (field.kind == FieldKind::Text || field.kind == FieldKind::TrimmedText)
            edit->setText(record.Text(field.offset, field.width, field.codec));
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        if (IsNumber(field.kind))
            spin->setValue(int(ReadNumber(record, field)));
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        if (IsNumber(field.kind))
            slider->setValue(int(ReadNumber(record, field)));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A value no item carries gives index -1, which clears the selection; WriteField then
        // leaves the field alone.
        if (field.kind == FieldKind::Choice)
            combo->setCurrentIndex(combo->findData(QVariant::fromValue(ReadNumber(record, field))));
        else if (field.kind == FieldKind::ChoiceIndex)
            combo->setCurrentIndex(int(ReadNumber(record, field)));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (field.kind == FieldKind::Flag)
            button->setChecked(record.UInt(field.offset, field.width) != 0);
    }
}

// A typed number as the field stores it: empty, not a number or outside
// what the field's width holds gives 0.
uint32_t TypedNumber(const QString& typed, const SettingsField& field)
{
    // The limits are computed in 64 bits, so a 4-byte field does not overflow the shift. With
    // width 1, "255" is kept, while "300" gives 0 rather than its low byte 44.
    const int bits = 8 * int(field.width);
    bool ok = false;
    if (field.kind == FieldKind::UInt) {
        const qulonglong value = typed.trimmed().toULongLong(&ok);
        return ok && value <= (qulonglong(1) << bits) - 1 ? uint32_t(value) : 0;
    }
    const qlonglong value = typed.trimmed().toLongLong(&ok);
    // With width 2 the range is -32768 to 32767. A negative number is stored by its low bytes: -2
    // becomes FE FF.
    const qlonglong limit = qlonglong(1) << (bits - 1);
    return ok && value >= -limit && value < limit ? uint32_t(value) : 0;
}

// A spin box or slider clamps a device value beyond its range: left showing
// that clamped value, the control is no change of the user's and the field
// keeps the value as read. Other kinds are written as before (a flag's shown
// state depends on the dialog's own rule, which the table does not know).
bool KeptAsRead(const RecordView& record, const SettingsField& field)
{
    if (!IsNumber(field.kind))
        return false;
    QWidget* widget = field.widget;
    const qint64 value = ReadNumber(record, field);
    int minimum = 0, maximum = 0, shown = 0;
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        minimum = spin->minimum(), maximum = spin->maximum(), shown = spin->value();
    } else if (qobject_cast<QLineEdit*>(widget) == nullptr) {
        auto* slider = qobject_cast<QAbstractSlider*>(widget);
        if (!slider)
            return false;
        minimum = slider->minimum(), maximum = slider->maximum(), shown = slider->value();
    } else {
        // A line edit has no numeric range to clamp to, so its text is written.
        return false;
    }
    if (value >= minimum && value <= maximum)
        return false;
    // With a range of 0 to 100 and 150 in the record, a control at 100 still shows the clamp and
    // the field stays 150. Moved to 99, it counts as a change and is written.
    return shown == std::clamp<qint64>(value, minimum, maximum);
}

void WriteField(RecordView& record, const SettingsField& field)
{
    QWidget* widget = field.widget;
    // Has to come before any write to the field, since it compares the control with the value the
    // record still holds.
    if (KeptAsRead(record, field)) {
        // Said once per control, not at each look at the page.
        if (!widget->property(kOutOfRangeLogged).toBool()) {
            widget->setProperty(kOutOfRangeLogged, true);
            ZLOG(INF, "[ov][SettingsTables]Field at %zu of '%s' holds %lld, beyond what its control shows: kept as read",
                 field.offset, widget->objectName().toUtf8().constData(), ReadNumber(record, field));
        }
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (IsNumber(field.kind))
            record.SetUInt(field.offset, field.width, TypedNumber(edit->text(), field));
        else if (field.kind == FieldKind::Text)
            record.SetText(field.offset, field.width, edit->text(), field.codec);
        else if (field.kind == FieldKind::TrimmedText)
            record.SetText(field.offset, field.width, edit->text().trimmed(), field.codec);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        if (IsNumber(field.kind))
            record.SetUInt(field.offset, field.width, uint32_t(spin->value()));
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        if (IsNumber(field.kind))
            record.SetUInt(field.offset, field.width, uint32_t(slider->value()));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Without a current item the data would convert to 0 and the index to -1, and either would
        // replace the device's value.
        if (combo->currentIndex() < 0)
            return;
        if (field.kind == FieldKind::Choice)
            record.SetUInt(field.offset, field.width, uint32_t(combo->currentData().toLongLong()));
        else if (field.kind == FieldKind::ChoiceIndex)
            record.SetUInt(field.offset, field.width, uint32_t(combo->currentIndex()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (field.kind == FieldKind::Flag)
            record.SetUInt(field.offset, field.width, button->isChecked() ? 1 : 0);
    }
}

}  // namespace

uint32_t TakenFlag(uint32_t field, bool checked)
{
    return AsReadFields::TakenFlag(field, checked);
}

void FillSettingsFields(const RecordView& record, const SettingsFieldTable& fields)
{
    for (const SettingsField& field : fields)
        ShowField(record, field);
}

// Rows run in table order; where two rows share bytes, the last one that writes wins.
void WriteSettingsFields(RecordView& record, const SettingsFieldTable& fields)
{
    for (const SettingsField& field : fields)
        WriteField(record, field);
}

// The pointer leads into the caller's table and is good while that table lives unchanged. Rules
// behind the first failing one are not run, so a rule may rely on those before it.
const SettingsCheck* FirstFailingCheck(const SettingsCheckTable& checks)
{
    for (const SettingsCheck& check : checks) {
        if (!check.holds())
            return &check;
    }
    return nullptr;
}

// Compares character codes because QChar's own digit test also accepts the digits of other
// scripts.
bool IsHexDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const ushort code = c.unicode();
        return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
    });
}

// "0aFF" gives 0, "ABC" gives 1 and "AG" gives 2; "AGA" has both faults and gives 1.
int CheckHexText(const QString& text)
{
    if (text.size() % 2 != 0)
        return 1;
    return IsHexDigits(text) ? 0 : 2;
}

QString HexTextMessage(int result)
{
    switch (result) {
    case 1:
        return QCoreApplication::translate("CSettingsDialog", "Hex must be even number, please input again.");
    case 2:
        return QCoreApplication::translate("CSettingsDialog", "Please input valid hex digit.");
    default:
        return QString();
    }
}

SettingsCheckTable HexTextChecks(std::function<bool()> active, std::function<QString()> text, QWidget* anchor)
{
    // Both functions are copied into the rows and run when a check runs, so they see the state of
    // that moment; whatever they refer to must outlive the table. Each row tests for its own
    // result, so an odd count fails the first row and passes the second.
    const auto holds = [active, text](int failure) {
        return [active, text, failure] { return !active() || CheckHexText(text()) != failure; };
    };
    return { { holds(1), HexTextMessage(1), anchor }, { holds(2), HexTextMessage(2), anchor } };
}

// "65535" is kept and "70000" gives 0. A typed 0 gives the same result as a refused text, so
// callers cannot tell them apart.
uint32_t TypedPort(const QString& text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok, 10);
    return ok && port <= 0xFFFF ? port : 0;
}

const SettingsField* FirstUnstorableText(const RecordView& record, const SettingsFieldTable& fields, bool whole)
{
    for (const SettingsField& field : fields) {
        const auto* edit = qobject_cast<const QLineEdit*>(field.widget);
        if (!edit || (field.kind != FieldKind::Text && field.kind != FieldKind::TrimmedText))
            continue;
        // Trimmed just as WriteField does it, so the text tested is the one that would be stored.
        const QString text = field.kind == FieldKind::Text ? edit->text() : edit->text().trimmed();
        // What the device sent back is what it holds, whatever it reads as.
        if (text == record.Text(field.offset, field.width, field.codec))
            continue;
        // Without whole, a text that is merely too long passes here, and SetText cuts it on
        // writing.
        if (!CodecHolds(text, field.codec) || (whole && FitRecordText(text, field.width, field.codec) != text))
            return &field;
    }
    return nullptr;
}

QString FitRecordText(const QString& text, size_t maxBytes, RecordCodec codec)
{
    // Encoding and decoding again also shows what the codec does to letters it lacks, so even a
    // short text can come back changed. An empty result reads back as empty text.
    QByteArray bytes = RecordView::Encode(text, maxBytes, codec);
    return RecordView(bytes.data(), size_t(bytes.size())).Text(0, size_t(bytes.size()), codec);
}
