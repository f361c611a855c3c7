// The settings dialogs' kit: the record view, the field and check tables,
// the frame's confirm and keys, and the opener's copy in and back.
#include "SettingsDialogHarness.h"

#include "DeviceConfig/Dialogs/AsReadFields.h"
#include "DeviceConfig/Dialogs/RecordView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <functional>

namespace {

using namespace ZelvioTest;

#pragma pack(push, 1)
struct KitProbeRecord {
    uint32_t size;
    char name[8];
    uint16_t port;
    uint8_t enabled;
    uint8_t mode;
    int32_t offset;
    uint8_t tail[12];
};
#pragma pack(pop)
static_assert(sizeof(KitProbeRecord) == 32, "layout");

// A small dialog on the kit: a name, a port, a switch, a mode and a signed
// offset, with two checks.
class KitProbeDialog : public CSettingsDialog {
public:
    enum class Confirming { Own, Swallowed, Base };

    explicit KitProbeDialog(Confirming confirming = Confirming::Own) : CSettingsDialog(nullptr)
    {
        auto* layout = new QGridLayout(GetSetUpUiWidget());
        name = new QLineEdit;
        port = new QLineEdit;
        enabled = new QCheckBox(QStringLiteral("On"));
        mode = new QComboBox;
        offset = new QSpinBox;
        offset->setRange(-1000, 1000);
        mode->addItem(QStringLiteral("Off"), 0);
        mode->addItem(QStringLiteral("Fast"), 4);
        mode->addItem(QStringLiteral("Slow"), 9);
        for (QWidget* widget : std::initializer_list<QWidget*> { name, port, enabled, mode, offset })
            layout->addWidget(widget);
        setFixedSize(300, 260);
        if (confirming == Confirming::Own)
            TakeOverConfirm(&KitProbeDialog::OnSettings);
        else if (confirming == Confirming::Swallowed)
            SwallowConfirm();
        BindRecord(m_record);
        SetFieldTable({ { name, offsetof(KitProbeRecord, name), FieldKind::TrimmedText, 8 },
            { port, offsetof(KitProbeRecord, port), FieldKind::UInt, 2 },
            { enabled, offsetof(KitProbeRecord, enabled), FieldKind::Flag, 1 },
            { mode, offsetof(KitProbeRecord, mode), FieldKind::Choice, 1 },
            { offset, offsetof(KitProbeRecord, offset), FieldKind::Int, 4 } });
        SetCheckTable({ { [this] { return !name->text().trimmed().isEmpty(); }, QStringLiteral("Name is empty."), name },
            { [this] { return port->text().toInt() >= 1 && port->text().toInt() <= 65535; },
                QStringLiteral("Port 1 to 65535."), port } });
    }

    void OnSettings()
    {
        ++confirmations;
        ConfirmFields();
    }
    void Show() { FillFields(); }

    KitProbeRecord m_record {};
    int confirmations = 0;
    QLineEdit* name;
    QLineEdit* port;
    QCheckBox* enabled;
    QComboBox* mode;
    QSpinBox* offset;
};

constexpr size_t kKitProbeNameAt = offsetof(KitProbeRecord, name);

TEST(RecordViewTest, IntegersAreLittleEndianAtTheirOffsetsAndStayInside)
{
    auto record = PatternedRecord<KitProbeRecord>();
    RecordView view = RecordView::Of(record);
    const struct {
        size_t offset, width;
        uint32_t value;
        int32_t asSigned;
    } cases[] = { { 12, 2, 0xFEDC, -292 }, { 14, 1, 0x80, -128 }, { 16, 4, 0x80000001u, int32_t(0x80000001u) },
        { 0, 4, 7, 7 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        auto before = record;
        view.SetUInt(c.offset, c.width, c.value);
        EXPECT_EQ(view.UInt(c.offset, c.width), c.value);
        EXPECT_EQ(view.Int(c.offset, c.width), c.asSigned);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record) + c.offset;
        EXPECT_EQ(bytes[0], uint8_t(c.value));
        EXPECT_TRUE(ChangedOnlyWithin(before, record, { { c.offset, c.offset + c.width - 1 } }));
    }
    // Two words, the high one first.
    view.SetHighLow64(20, -2);
    EXPECT_EQ(view.UInt(20, 4), 0xFFFFFFFFu);
    EXPECT_EQ(view.UInt(24, 4), 0xFFFFFFFEu);
    EXPECT_EQ(view.HighLow64(20), -2);
    view.SetHighLow64(20, int64_t(3) << 32 | 5);
    EXPECT_EQ(view.UInt(20, 4), 3u);
    EXPECT_EQ(view.UInt(24, 4), 5u);

    // Nothing outside the record, nor widths that are no integer's.
    auto before = record;
    view.SetUInt(30, 4, 1);
    view.SetUInt(4, 3, 1);
    view.SetHighLow64(28, 1);
    view.SetText(28, 8, QStringLiteral("abcdefgh"));
    EXPECT_EQ(memcmp(&before, &record, sizeof(record)), 0);
    EXPECT_EQ(view.UInt(30, 4), 0u);
    EXPECT_EQ(view.Text(31, 2), QString());
    EXPECT_EQ(view.Slice(28, 5).Size(), 0u);
    EXPECT_EQ(view.Slice(28, 4).UInt(0, 4), 0xA5A5A5A5u);
}

TEST(RecordViewTest, TextsFillTheirFieldUnterminatedAndAreWrittenWholeCharactersZeroFilled)
{
    auto record = PatternedRecord<KitProbeRecord>();
    RecordView view = RecordView::Of(record);
    memcpy(record.name, "ABCDEFGH", 8);
    EXPECT_EQ(view.Text(kKitProbeNameAt, 8), QStringLiteral("ABCDEFGH"));

    const QString chinese = QString::fromUtf8("\xE4\xB8\xAD");  // two bytes in the device code page
    const struct {
        QString text;
        RecordCodec codec;
        QByteArray bytes;  // the field as written, zeros behind
    } cases[] = {
        { QStringLiteral("ab"), RecordCodec::Device, QByteArray("ab\0\0\0\0\0\0", 8) },
        { QStringLiteral("abcdefghij"), RecordCodec::Device, QByteArray("abcdefgh") },
        { QStringLiteral("a") + chinese.repeated(4), RecordCodec::Device,
            QByteArray("a\xD6\xD0\xD6\xD0\xD6\xD0\0", 8) },
        { QStringLiteral("10.0.0.1"), RecordCodec::Ascii, QByteArray("10.0.0.1") },
        { QString(), RecordCodec::Locale, QByteArray(8, '\0') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto before = record;
        view.SetText(kKitProbeNameAt, 8, c.text, c.codec);
        EXPECT_EQ(QByteArray(record.name, 8), c.bytes);
        EXPECT_TRUE(ChangedOnlyWithin(before, record, { { kKitProbeNameAt, kKitProbeNameAt + 7 } }));
    }
    view.SetText(kKitProbeNameAt, 8, QStringLiteral("a") + chinese.repeated(4));
    EXPECT_EQ(view.Text(kKitProbeNameAt, 8), QStringLiteral("a") + chinese.repeated(3));
}

TEST(SettingsFieldTableTest, TypedNumbersThatTheFieldCannotHoldAreStoredAsZero)
{
    QLineEdit edit;
    const struct {
        FieldKind kind;
        size_t width;
        const char* typed;
        uint32_t stored;
    } cases[] = {
        { FieldKind::UInt, 2, "65535", 65535 }, { FieldKind::UInt, 2, "65536", 0 }, { FieldKind::UInt, 2, " 80 ", 80 },
        { FieldKind::UInt, 2, "", 0 }, { FieldKind::UInt, 2, "8o", 0 }, { FieldKind::UInt, 2, "-1", 0 },
        { FieldKind::UInt, 4, "4294967295", 0xFFFFFFFFu }, { FieldKind::Int, 1, "-12", 0xF4 },
        { FieldKind::Int, 1, "128", 0 }, { FieldKind::Int, 4, "-2147483648", 0x80000000u },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto record = PatternedRecord<KitProbeRecord>();
        RecordView view = RecordView::Of(record);
        edit.setText(QString::fromLatin1(c.typed));
        WriteSettingsFields(view, { { &edit, 20, c.kind, c.width } });
        EXPECT_EQ(view.UInt(20, c.width), c.stored);
        EXPECT_EQ(view.UInt(20 + c.width, 1), 0xA5u);
    }
}

// A device value beyond a spin box's or slider's range shows clamped (a
// choice it lacks shows none); left alone the control keeps the field as
// read, and only a change of the user's is written.
TEST(SettingsFieldTableTest, ValuesOutOfTheControlsRangeStayAsReadUntilTheUserChangesThem)
{
    QSpinBox spin;
    spin.setRange(0, 100);
    QSlider slider;
    slider.setRange(1, 10);
    QComboBox choice;
    choice.addItem("one", 1);
    choice.addItem("two", 2);
    struct Case {
        const char* what;
        QWidget* widget;
        FieldKind kind;
        uint32_t read;
        std::function<void()> user;  // what the user does, if anything
        uint32_t written;
    };
    const Case cases[] = {
        { "spin above", &spin, FieldKind::UInt, 200, nullptr, 200 },
        { "spin above, then set", &spin, FieldKind::UInt, 200, [&] { spin.setValue(40); }, 40 },
        { "spin in range, set", &spin, FieldKind::UInt, 30, [&] { spin.setValue(31); }, 31 },
        { "slider below", &slider, FieldKind::UInt, 0, nullptr, 0 },
        { "slider below, then set", &slider, FieldKind::UInt, 0, [&] { slider.setValue(5); }, 5 },
        { "choice 7", &choice, FieldKind::Choice, 7, nullptr, 7 },
        { "choice 7, picked", &choice, FieldKind::Choice, 7, [&] { choice.setCurrentIndex(1); }, 2 },
        { "index 5", &choice, FieldKind::ChoiceIndex, 5, nullptr, 5 },
    };
    spin.setObjectName("spin");
    slider.setObjectName("slider");
    choice.setObjectName("choice");
    ClientLogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = PatternedRecord<KitProbeRecord>();
        RecordView view = RecordView::Of(record);
        view.SetUInt(20, 1, c.read);
        const SettingsFieldTable fields { { c.widget, 20, c.kind, 1 } };
        FillSettingsFields(view, fields);
        if (c.user)
            c.user();
        WriteSettingsFields(view, fields);
        EXPECT_EQ(view.UInt(20, 1), c.written);
        EXPECT_EQ(view.UInt(21, 1), 0xA5u);
    }
    // Told in the client's log once for each number control that kept a value.
    std::vector<std::string> told;
    for (const std::string& line : log.Lines()) {
        if (line.find("beyond what its control shows") != std::string::npos)
            told.push_back(line.substr(line.find('\'') + 1, line.find('\'', line.find('\'') + 1) - line.find('\'') - 1));
    }
    EXPECT_EQ(told, std::vector<std::string>({ "spin", "slider" }));
    EXPECT_EQ(TakenFlag(2, true), 2u);
    EXPECT_EQ(TakenFlag(2, false), 0u);
    EXPECT_EQ(TakenFlag(0, true), 1u);
    EXPECT_EQ(TakenFlag(1, true), 1u);
}

// A page's own controls filled from raw values: left as shown they give the
// stored value back, whatever it is, and a change is the user's, also one
// back to the item the stored value showed; a value its control cannot give
// back is said once a load.
TEST(AsReadFieldsTest, ControlsLeftAsShownGiveTheStoredValueBackAndEachLoadSaysItOnce)
{
    QComboBox choice;
    choice.addItem("one", 1);
    choice.addItem("two", 2);
    QCheckBox box;
    using Ticks = AsReadFields::Ticks;
    struct Step {
        std::function<void()> user;  // what the user does, if anything
        qint64 taken;
    };
    struct Case {
        const char* what;
        bool isChoice;
        int fallback;  // a choice's item for a value no item has
        Ticks rule;    // a flag's
        qint64 stored;
        bool said;     // the value cannot come back
        std::vector<Step> steps;  // each takes from what the one before took
    };
    const auto pick = [&](int index) { return [&choice, index] { choice.setCurrentIndex(index); }; };
    const auto tick = [&](bool on) { return [&box, on] { box.setChecked(on); }; };
    const Case cases[] = {
        { "no item for 7", true, -1, Ticks::NonZero, 7, true, { { nullptr, 7 }, { pick(1), 2 } } },
        { "the first for 7", true, 0, Ticks::NonZero, 7, true, { { nullptr, 7 }, { pick(1), 2 }, { pick(0), 1 } } },
        { "item 2", true, -1, Ticks::NonZero, 2, false, { { nullptr, 2 }, { pick(0), 1 } } },
        { "nonzero 2", false, 0, Ticks::NonZero, 2, true, { { nullptr, 2 }, { tick(false), 0 }, { tick(true), 1 } } },
        { "one 2", false, 0, Ticks::One, 2, true, { { nullptr, 2 }, { tick(true), 1 } } },
        { "one 1", false, 0, Ticks::One, 1, false, { { nullptr, 1 }, { tick(false), 0 } } },
    };
    ClientLogCapture log;
    const auto said = [&log] {
        const std::vector<std::string>& lines = log.Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("kept as read") != std::string::npos; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AsReadFields fields(QStringLiteral("probe"));
        const auto show = [&] {
            if (c.isChoice)
                fields.ShowChoice(QStringLiteral("choice"), &choice, c.stored, c.fallback);
            else
                fields.ShowFlag(QStringLiteral("flag"), &box, c.stored, c.rule);
        };
        const auto before = said();
        show();
        show();
        EXPECT_EQ(said() - before, c.said ? 1 : 0);
        fields.Reset();
        show();
        EXPECT_EQ(said() - before, c.said ? 2 : 0) << "a new load says it again";
        qint64 stored = c.stored;
        for (const Step& step : c.steps) {
            if (step.user)
                step.user();
            stored = c.isChoice ? AsReadFields::TakenChoice(&choice, stored, c.fallback)
                                : AsReadFields::TakenFlag(stored, box.isChecked(), c.rule);
            EXPECT_EQ(stored, step.taken);
        }
    }
}

class SettingsKitTest : public testing::Test {
protected:
    void TearDown() override { CToolTip::HideTipImmediately(); }
};

TEST_F(SettingsKitTest, TheFrameIsFixedWithACloseButtonAndItsCancelAndCloseReject)
{
    KitProbeDialog dialog;
    ShowSettingsDialog(dialog);
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 260));
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 260));
    EXPECT_TRUE(SettingsButton(dialog, "m_pCloseBtn")->isVisibleTo(&dialog));
    EXPECT_TRUE(SettingsButton(dialog, "m_pConfirmBtn")->isVisibleTo(&dialog));
    EXPECT_TRUE(SettingsButton(dialog, "m_pCancelBtn")->isVisibleTo(&dialog));
    EXPECT_FALSE(SettingsButton(dialog, "m_pLeftBtn")->isVisibleTo(&dialog));
    for (const char* button : { "m_pCancelBtn", "m_pCloseBtn" }) {
        SCOPED_TRACE(button);
        ShowSettingsDialog(dialog);
        dialog.setResult(-1);
        SettingsButton(dialog, button)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(dialog.confirmations, 0);
}

TEST_F(SettingsKitTest, FieldsShowTheRecordAndConfirmWritesOnlyThem)
{
    KitProbeDialog dialog;
    dialog.m_record = PatternedRecord<KitProbeRecord>();
    memcpy(dialog.m_record.name, "cam-1\0\0\0", 8);
    dialog.m_record.port = 8000;
    dialog.m_record.enabled = 3;
    dialog.m_record.mode = 9;
    dialog.m_record.offset = -12;
    const KitProbeRecord loaded = dialog.m_record;
    dialog.Show();
    EXPECT_EQ(dialog.name->text(), QStringLiteral("cam-1"));
    EXPECT_EQ(dialog.port->text(), QStringLiteral("8000"));
    EXPECT_TRUE(dialog.enabled->isChecked());
    EXPECT_EQ(dialog.mode->currentText(), QStringLiteral("Slow"));
    EXPECT_EQ(dialog.offset->value(), -12);

    // Unchanged, only the switch's non-1 value becomes 1.
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(ChangedRanges(loaded, dialog.m_record),
              (std::vector<std::pair<size_t, size_t>> { { offsetof(KitProbeRecord, enabled),
                  offsetof(KitProbeRecord, enabled) } }));

    dialog.name->setText(QStringLiteral("  gate  "));
    dialog.port->setText(QStringLiteral("554"));
    dialog.enabled->setChecked(false);
    dialog.mode->setCurrentIndex(1);
    dialog.offset->setValue(300);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(QByteArray(dialog.m_record.name, 8), QByteArray("gate\0\0\0\0", 8));
    EXPECT_EQ(dialog.m_record.port, 554);
    EXPECT_EQ(dialog.m_record.enabled, 0);
    EXPECT_EQ(dialog.m_record.mode, 4);
    EXPECT_EQ(dialog.m_record.offset, 300);
    EXPECT_EQ(dialog.m_record.size, loaded.size);
    EXPECT_EQ(memcmp(dialog.m_record.tail, loaded.tail, sizeof(loaded.tail)), 0);

    // A mode the combo lacks shows none and is kept.
    dialog.m_record.mode = 77;
    dialog.Show();
    EXPECT_EQ(dialog.mode->currentIndex(), -1);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_record.mode, 77);
}

TEST_F(SettingsKitTest, TheFirstFailingCheckIsRefusedAtItsFieldAndTheRecordStaysUntouched)
{
    KitProbeDialog dialog;
    dialog.m_record = PatternedRecord<KitProbeRecord>();
    const KitProbeRecord loaded = dialog.m_record;
    dialog.Show();
    const struct {
        QString name, port, message;
        QWidget* anchor;
    } cases[] = {
        { QStringLiteral("   "), QStringLiteral("0"), QStringLiteral("Name is empty."), dialog.name },
        { QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("Port 1 to 65535."), dialog.port },
        { QStringLiteral("a"), QStringLiteral("70000"), QStringLiteral("Port 1 to 65535."), dialog.port },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialog.name->setText(c.name);
        dialog.port->setText(c.port);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(outcome.refusal.text, c.message);
        EXPECT_EQ(outcome.refusal.anchor, c.anchor);
        EXPECT_EQ(dialog.focusWidget(), c.anchor);
        EXPECT_EQ(memcmp(&loaded, &dialog.m_record, sizeof(loaded)), 0);
    }
    dialog.port->setText(QStringLiteral("80"));
    EXPECT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_record.port, 80);
}

TEST_F(SettingsKitTest, ReturnEnterAndSelectRunTheDialogsConfirmOrAreSwallowedAndEscapeDoesNothing)
{
    for (int key : { int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Select) }) {
        SCOPED_TRACE(key);
        KitProbeDialog own;
        own.name->setText(QStringLiteral("a"));
        own.port->setText(QStringLiteral("1"));
        EXPECT_TRUE(ConfirmSettings(own, key).accepted);
        EXPECT_EQ(own.confirmations, 1);

        // A refused confirm through a key refuses as the button does.
        KitProbeDialog refusing;
        const SettingsOutcome outcome = ConfirmSettings(refusing, key);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, QStringLiteral("Name is empty."));

        KitProbeDialog swallowed(KitProbeDialog::Confirming::Swallowed);
        EXPECT_FALSE(ConfirmSettings(swallowed, key).accepted);
        EXPECT_TRUE(swallowed.isVisible());

        // Without a slot of its own a dialog keeps the frame's accept.
        KitProbeDialog plain(KitProbeDialog::Confirming::Base);
        EXPECT_TRUE(ConfirmSettings(plain, key).accepted);
    }
    KitProbeDialog swallowed(KitProbeDialog::Confirming::Swallowed);
    EXPECT_FALSE(ConfirmSettings(swallowed).accepted);

    KitProbeDialog dialog;
    dialog.name->setText(QStringLiteral("a"));
    dialog.port->setText(QStringLiteral("1"));
    EXPECT_FALSE(ConfirmSettings(dialog, Qt::Key_Escape).accepted);
    EXPECT_TRUE(dialog.isVisible());
    // Return in a line edit reaches the dialog.
    dialog.port->setFocus();
    CToolTip::HideTipImmediately();
    QTest::keyClick(dialog.port, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.confirmations, 1);
}

TEST_F(SettingsKitTest, TheOpenerCopiesBackOnlyWhatAnAcceptedDialogHolds)
{
    KitProbeRecord page = PatternedRecord<KitProbeRecord>();
    memcpy(page.name, "old\0\0\0\0\0", 8);
    page.port = 80;
    for (bool confirm : { false, true }) {
        SCOPED_TRACE(confirm);
        KitProbeDialog dialog;
        QString title;
        AnswerNextModal<QDialog>([&](QDialog* modal) {
            auto* shown = static_cast<KitProbeDialog*>(modal);
            title = shown->GetTitle();
            EXPECT_EQ(shown->name->text(), QStringLiteral("old"));
            shown->name->setText(QStringLiteral("new"));
            SettingsButton(*shown, confirm ? "m_pConfirmBtn" : "m_pCancelBtn")->click();
        });
        const KitProbeRecord before = page;
        const bool accepted = OpenSettingsDialog(dialog, QStringLiteral("Probe Settings"), page,
                                                 &KitProbeDialog::m_record, [](KitProbeDialog& d) { d.Show(); });
        EXPECT_EQ(accepted, confirm);
        EXPECT_EQ(title, QStringLiteral("Probe Settings"));
        if (confirm)
            EXPECT_EQ(QByteArray(page.name, 8), QByteArray("new\0\0\0\0\0", 8));
        else
            EXPECT_EQ(memcmp(&before, &page, sizeof(page)), 0);
    }
}

}  // namespace
