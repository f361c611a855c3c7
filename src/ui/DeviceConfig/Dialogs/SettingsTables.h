#pragma once

#include "RecordView.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// How a control shows one field of a settings record.
enum class FieldKind {
    Text,         // a line edit's text, as typed
    TrimmedText,  // a line edit's text without white space around it
    UInt,         // an unsigned number in a line edit, spin box or slider
    Int,          // a signed number in a line edit or spin box
    Flag,         // a check box or radio button: checked is 1, else 0
    Choice,       // a combo box: the item whose data is the value
    ChoiceIndex,  // a combo box: the item at the value's index
};

// One row of a dialog's field table: the control, where its field lies in
// the record, what it holds, its width in bytes and, for texts, its codec.
struct SettingsField {
    QWidget* widget;
    size_t offset;
    FieldKind kind;
    size_t width;
    RecordCodec codec = RecordCodec::Device;
};

// One row of a dialog's ordered check table: the rule the input must meet,
// the message shown when it does not and the control it is shown at.
struct SettingsCheck {
    std::function<bool()> holds;
    QString message;
    QWidget* anchor;
    bool takesFocus = true;  // false: the tip shows, the focus stays
};

using SettingsFieldTable = std::vector<SettingsField>;
using SettingsCheckTable = std::vector<SettingsCheck>;

// Record to controls and back; controls of a kind they cannot show are
// left alone. Writing a choice with no current item keeps the field. A spin
// box or slider still showing the clamp of a device value beyond its range
// leaves the field as read (logged once): it is neither taken for a change
// nor written back clamped.
void FillSettingsFields(const RecordView& record, const SettingsFieldTable& fields);
void WriteSettingsFields(RecordView& record, const SettingsFieldTable& fields);
// The first text field whose control holds a text that differs from the
// record's and that the field's codec cannot hold, or null. With whole, a
// text of more bytes than its field counts too: for controls that limit
// letters or count them in another code page, where the cut would go unseen.
const SettingsField* FirstUnstorableText(const RecordView& record, const SettingsFieldTable& fields,
                                         bool whole = false);
// A flag from a check box by the same rule: the field as it is while the box
// shows it, else 1 or 0.
uint32_t TakenFlag(uint32_t field, bool checked);
// The first check that fails, or null when all hold.
const SettingsCheck* FirstFailingCheck(const SettingsCheckTable& checks);

// Whether every character is a hexadecimal digit (0-9, A-F, a-f); empty
// text is.
bool IsHexDigits(const QString& text);
// Hexadecimal text as device rules take it: 0 valid (digits in pairs,
// empty too), 1 an odd number of characters (tested first), 2 a character
// that is no hexadecimal digit.
int CheckHexText(const QString& text);
// The refusal text of a CheckHexText result, empty for 0.
QString HexTextMessage(int result);
// The two check rows of a hexadecimal field (an odd count first, then a
// bad digit), which hold while active() is false.
SettingsCheckTable HexTextChecks(std::function<bool()> active, std::function<QString()> text, QWidget* anchor);
// A typed port as devices take it: the trimmed decimal text, 0 when it is
// empty, not a number or beyond 16 bits.
uint32_t TypedPort(const QString& text);
// The text as a field of maxBytes in the codec holds it: characters cut from
// its end until it fits.
QString FitRecordText(const QString& text, size_t maxBytes, RecordCodec codec = RecordCodec::Device);
