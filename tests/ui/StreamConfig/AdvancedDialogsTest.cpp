// The advanced record, compression and snapshot dialogs of a camera: the
// compression value tables, what each dialog offers from what the device
// tells, what confirming stores and what it refuses.
#include "DeviceConfig/SettingsDialogHarness.h"
#include "SimWorld.h"

#include "Public/CComboBox.h"
#include "StreamConfig/AdvancedRecordCfg.h"
#include "StreamConfig/AdvancedResolutionCfg.h"
#include "StreamConfig/AdvancedSnapshotCfg.h"
#include "StreamConfig/CompressionTables.h"
#include "Widget/CRankButton.h"

#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"
#include "InfoMgr/CapabilitySet/JpegCaptureAbility.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <memory>

using namespace ZelvioTest;
namespace Tables = CompressionTables;

namespace {

using ZelvioTest::Texts;

// This overload joins ZelvioTest::Texts, which lists a combo box. The using-declaration above is
// needed because a Texts declared in this namespace would otherwise hide the other one from code
// inside it.
QStringList Texts(const Tables::Items& items)
{
    QStringList texts;
    for (const Tables::Item& item : items)
        texts << item.text;
    return texts;
}

// The demo world's encoder, logged in.
int LoginEncoder()
{
    // The braces zero the structure before the login fills it.
    CORLINK_DEVICEINFO_V30 info {};
    // A SimWorld has to be alive before this runs, as in both callers, and they check the result:
    // a user id of 0 or more is a login, a negative one a failure.
    return CORLINK_Login_V30("127.0.0.3", 8000, "admin", "Demo12345", &info);
}

// Finds a child by object name. The lookup also casts, so a child of another class counts as
// missing. An ASSERT cannot stand in a function that returns a value, so a missing child is
// reported by name and the caller receives null.
template <class Widget = QWidget> Widget* Child(QWidget& dialog, const char* name)
{
    auto* child = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Appends one list to the ability and raises its counts. The ability must start zeroed, as
// make_unique leaves it, since both counts serve as the next free index. Neither index is checked
// here, so callers stay within the 12 entries and 256 sizes.
CORLINK_PIC_ABILITY_ENTRY& AddList(tagCORLINK_COMPRESSIONCFG_ABILITY& ability, uint32_t type,
    std::initializer_list<std::pair<int, const char*>> nodes)
{
    CORLINK_PIC_ABILITY_ENTRY& list = ability.entry[ability.entryCount++];
    list.type = type;
    for (const auto& node : nodes) {
        CORLINK_PIC_SIZE_ITEM& item = list.size[list.sizeCount++];
        item.sizeCode = uint32_t(node.first);
        // strncpy fills the rest of the field with zeros. A text as long as the field would have
        // no terminator, a form the reader must also accept and which the first test builds by
        // hand.
        strncpy(item.name, node.second, sizeof item.name);
    }
    return list;
}

} // namespace

// Checks the fixed code tables first, then the lists taken from a document section, then those
// taken from the device's binary ability.
TEST(CompressionTables, CodesTextsAndListsFollowTheDevicesAbility)
{
    // 27 is the last bitrate code with a text. Its neighbour 28 and the code 0 give an empty
    // string, not a guess.
    EXPECT_EQ(Tables::BitrateText(27), QStringLiteral("16384Kbps"));
    EXPECT_EQ(Tables::BitrateText(28), QString());
    EXPECT_EQ(Tables::BitrateText(0), QString());
    // Encoding clamps the rate to 32 through 16384: 10 comes back as 32 and 20000 as 16384.
    EXPECT_EQ(Tables::SelfDefinedKbps(Tables::EncodeSelfDefined(10)), 32);
    EXPECT_EQ(Tables::SelfDefinedKbps(Tables::EncodeSelfDefined(20000)), 16384);
    // A self-defined rate sets bit 31 and holds the rate times 1024 below it. For 2048 that is
    // 0x80000000 + 0x200000 = 0x80200000, so it cannot be taken for a small table code such as 23.
    EXPECT_EQ(Tables::EncodeSelfDefined(2048), 0x80000000u | (2048u << 10));
    // Frame rate codes do not follow the rates: 14 is 15 frames while the lower code 12 is 16.
    // Sorting by code would therefore not sort by rate.
    EXPECT_EQ(Tables::FrameRateText(14), QStringLiteral("15"));
    EXPECT_EQ(Tables::FrameRateText(12), QStringLiteral("16"));
    EXPECT_EQ(Tables::FrameRateText(17), QString());
    EXPECT_TRUE(Tables::IsSelfDefineText(QStringLiteral("CUSTOM")));
    EXPECT_FALSE(Tables::IsSelfDefineText(QStringLiteral("2048")));

    // One section fragment, the resolution asked for, and the list expected from it.
    struct Case {
        const char* name;
        const char* section;
        int resolution;
        QStringList texts;
        // True when the list came from a minimum and maximum, false when it came from an explicit
        // range of codes.
        bool bounded;
        // True only if those bounds were found in the entry of the resolution asked for, not in
        // the section itself.
        bool customBounds;
        // Compared only when bounded is true; the range cases leave them at 0.
        int min, max;
    };
    // The self-define entry's text is fetched, not written out, so the expected lists hold
    // whatever wording the table uses.
    const QString self = Tables::SelfDefineText();
    // Codes 15, 23 and 25 are 512, 2048 and 4096Kbps. The section range 25,15,23 thus comes out as
    // 512, 2048, 4096, while the per-resolution range 23,15 stays 2048, 512. The last case asks
    // for resolution 4 where the document describes only 3, which is what sends the search on to
    // the section's bounds.
    const Case cases[] = {
        { "a section range is sorted", "<VideoBitrate><Range>25,15,23</Range></VideoBitrate>", 1,
            { "512Kbps", "2048Kbps", "4096Kbps" }, false, false, 0, 0 },
        { "a per-resolution range keeps its order, min >= max: no self-define",
            "<VideoResolutionList><VideoResolutionEntry><Index>3</Index><VideoFrameRate><Range>5</Range></"
            "VideoFrameRate>"
            "<VideoBitrate><Range>23,15</Range></VideoBitrate></VideoResolutionEntry></VideoResolutionList>",
            3, { "2048Kbps", "512Kbps" }, false, false, 0, 0 },
        { "per-resolution bounds 0 and 0 leave only self-define",
            "<VideoResolutionList><VideoResolutionEntry><Index>3</Index><VideoFrameRate><Range>5</Range></"
            "VideoFrameRate>"
            "<VideoBitrate><Min>0</Min><Max>0</Max></VideoBitrate></VideoResolutionEntry></"
            "VideoResolutionList>",
            3, { self }, true, true, 0, 0 },
        { "per-resolution bounds pick the codes within them",
            "<VideoResolutionList><VideoResolutionEntry><Index>3</Index><VideoFrameRate><Range>5</Range></"
            "VideoFrameRate>"
            "<VideoBitrate><Min>3072</Min><Max>8192</Max></VideoBitrate></VideoResolutionEntry></"
            "VideoResolutionList>",
            3, { "3072Kbps", "4096Kbps", "8192Kbps", self }, true, true, 3072, 8192 },
        { "another resolution falls back to the section's bounds",
            "<VideoResolutionList><VideoResolutionEntry><Index>3</Index><VideoFrameRate><Range>5</Range></"
            "VideoFrameRate>"
            "</VideoResolutionEntry></VideoResolutionList><VideoBitrate><Min>4096</Min><Max>16384</Max></"
            "VideoBitrate>",
            4, { "4096Kbps", "8192Kbps", "16384Kbps", self }, true, false, 4096, 16384 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Zelvio::MainChannel section(c.section);
        const Tables::BitrateList list = Tables::SectionBitrates(section, c.resolution);
        EXPECT_EQ(Texts(list.items), c.texts);
        EXPECT_EQ(list.bounded, c.bounded);
        EXPECT_EQ(list.customBounds, c.customBounds);
        if (c.bounded) {
            EXPECT_EQ(std::make_pair(list.min, list.max), std::make_pair(c.min, c.max));
        }
    }

    // make_unique zeroes the record, which AddList relies on for its counts, and keeps this large
    // structure off the stack.
    auto ability = std::make_unique<tagCORLINK_COMPRESSIONCFG_ABILITY>();
    // Type 6 is the list AbilityBitrates reads. The device's bare "2048" gains its unit, and the
    // entry named "Custom" takes the self-define text but keeps the device's own code 99.
    AddList(*ability, 6, { { 23, "2048" }, { 99, "Custom" } });
    const auto bitrates = Tables::AbilityBitrates(*ability);
    ASSERT_TRUE(bitrates);
    EXPECT_EQ(*bitrates, (Tables::Items { { "2048Kbps", 23 }, { self, 99 } }));

    // Counts beyond the record's room are read as the room, and a
    // description filling its 32 bytes ends there.
    ability->entryCount = 99;
    // Entry 0 keeps type 6 from above, so entries 1 to 11 make the eleven lists of type 4 expected
    // below. A count of 99 read as it stands would run past the twelfth entry.
    for (size_t i = 1; i < 12; ++i)
        ability->entry[i].type = 4;
    // The last entry has room for 256 sizes; a count of 300 has to be cut to that.
    ability->entry[11].sizeCount = 300;
    // Fills the name to its last byte with no terminator, so a reader looking for a zero would run
    // on into the next item.
    memset(ability->entry[11].size[0].name, 'x', sizeof ability->entry[11].size[0].name);
    const auto lists = Tables::AbilityLists(*ability, 4);
    // ASSERT, because back() on an empty result below would be undefined.
    ASSERT_EQ(lists.size(), 11u);
    EXPECT_EQ(lists.back().size(), 256u);
    EXPECT_EQ(lists.back().front().description, QByteArray(32, 'x'));
}

namespace {

// The record dialog filled as the Schedule page fills it.
struct RecordDialog {
    // The order matters: the No Limit entry is removed and the fields are set before
    // ShowAdvancedInfo fills the controls from them. The dialog is then really shown, since
    // isVisible is false for a child of a hidden window whatever its own state.
    explicit RecordDialog(
        uint16_t type, const CORLINK_RECORD_V30& record, bool showRedundant = true, uint8_t cabac = 1)
    {
        // The caller removes the entry for this type; the dialog does not do it from m_wDeviceType
        // here.
        if (type == 2301)
            dialog.RemoveNoLimit();
        dialog.m_wDeviceType = type;
        dialog.m_struRecordCfg = record;
        dialog.m_struCabac.enable = cabac;
        dialog.ShowAdvancedInfo(showRedundant);
        ShowSettingsDialog(dialog);
    }
    // Looks a control up as a plain QWidget, enough for visibility and enabling. Callers cast it
    // when they need the combo box.
    QWidget* operator()(const char* name) { return Child(dialog, name); }
    QLineEdit* Duration() { return Child<QLineEdit>(dialog, "m_plineEdit_Duration"); }

    AdvancedRecordCfg dialog { nullptr };
};

// The bytes outside the five named fields hold a pattern, so a write to the wrong place shows up
// in a comparison of whole records. Two calls with equal arguments must give equal bytes, because
// the expected records are built by a second call.
CORLINK_RECORD_V30 RecordOf(uint32_t pre, uint32_t post, uint32_t days, uint8_t redundant, uint8_t audio)
{
    auto record = PatternedRecord<CORLINK_RECORD_V30>();
    record.preRecord = pre;
    record.postRecord = post;
    record.recorderDuration = days;
    record.redundancyRec = redundant;
    record.audioRec = audio;
    return record;
}

} // namespace

// Opens and confirms the dialog without an edit, so a difference in the record comes from the
// dialog's own reading and writing of the values.
TEST(AdvancedRecordDialog, TheDeviceTypeDecidesTheRowsAndConfirmReturnsTheValues)
{
    struct Case {
        const char* name;
        uint16_t type;
        CORLINK_RECORD_V30 record;
        bool showRedundant;
        bool editable; // duration, redundant and audio enabled
        bool audioShown;
        // Empty when the stored value has no entry in the list, which leaves the combo box without
        // a selection.
        QString preShown;
        // The whole record expected after confirming, pattern bytes included.
        CORLINK_RECORD_V30 back;
    };
    // The stored 7 is the No Limit entry. With that entry removed for 2301 the box shows nothing,
    // yet 7 must survive confirming, just as the unlisted 9, 7 and 8 of the last case do. Only the
    // days of the second case change, from 100 to 60.
    const Case cases[] = {
        { "a recorder of the family edits all", 186, RecordOf(2, 3, 30, 1, 0), true, true, true, "10s",
            RecordOf(2, 3, 30, 1, 0) },
        { "other families: shown disabled, days kept to 60", 1, RecordOf(7, 6, 100, 1, 1), true, false, true,
            "No Limit", RecordOf(7, 6, 60, 1, 1) },
        { "2301 offers no No Limit and keeps its 7, edits the days, has no audio row", 2301,
            RecordOf(7, 0, 10, 0, 1), false, false, false, "", RecordOf(7, 0, 10, 0, 1) },
        { "values the lists lack keep the record's", 186, RecordOf(9, 9, 5, 7, 8), true, true, true, "",
            RecordOf(9, 9, 5, 7, 8) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordDialog d(c.type, c.record, c.showRedundant);
        // The CABAC row stays hidden for all these types, while the enable value handed in must
        // still be 1 after confirming, as checked at the end of the loop.
        EXPECT_FALSE(d("m_pcomboBox_EnableCabac")->isVisible());
        EXPECT_FALSE(d("m_pEnableCabaclabel")->isVisible());
        EXPECT_EQ(static_cast<QComboBox*>(d("m_pcomboBox_PreRecord"))->currentText(), c.preShown);
        EXPECT_EQ(
            Texts(static_cast<QComboBox*>(d("m_pcomboBox_PreRecord"))).contains("No Limit"), c.type != 2301);
        // Type 2301 is the exception that the editable flag cannot express: its days can be edited
        // although its redundancy and audio rows are not enabled.
        EXPECT_EQ(d.Duration()->isEnabled(), c.editable || c.type == 2301);
        EXPECT_EQ(d("m_pcomboBox_Redundant")->isEnabled(), c.editable);
        EXPECT_EQ(d("m_pcomboBox_Redundant")->isVisible(), c.showRedundant);
        EXPECT_EQ(d("label_4")->isVisible(), c.showRedundant);
        EXPECT_EQ(d("m_pcomboBox_AudioRecord")->isVisible(), c.audioShown);
        EXPECT_EQ(d("label_5")->isVisible(), c.audioShown);
        const SettingsOutcome outcome = ConfirmSettings(d.dialog);
        EXPECT_TRUE(outcome.accepted);
        // Comparing raw memory also covers the fields the dialog has no control for.
        EXPECT_EQ(memcmp(&d.dialog.m_struRecordCfg, &c.back, sizeof c.back), 0);
        EXPECT_EQ(d.dialog.m_struCabac.enable, 1);
    }
}

// Confirms real edits first, then leaves the dialog in three ways without confirming.
TEST(AdvancedRecordDialog, EditsReachOnlyTheirBytesAndOnlyConfirmTakesThem)
{
    const CORLINK_RECORD_V30 original = RecordOf(0, 0, 30, 0, 0);
    {
        RecordDialog d(186, original, true, 0);
        static_cast<QComboBox*>(d("m_pcomboBox_PreRecord"))->setCurrentIndex(2);
        // An emptied duration is not refused; it is stored as 0, as checked below.
        d.Duration()->clear();
        static_cast<QComboBox*>(d("m_pcomboBox_AudioRecord"))->setCurrentIndex(1);
        // Return confirms this dialog, unlike the compression dialog, where it does nothing.
        ASSERT_TRUE(ConfirmSettings(d.dialog, Qt::Key_Return).accepted);
        EXPECT_EQ(d.dialog.m_struRecordCfg.preRecord, 2u);
        EXPECT_EQ(d.dialog.m_struRecordCfg.recorderDuration, 0u);
        EXPECT_EQ(d.dialog.m_struRecordCfg.audioRec, 1);
        // Both offsets are inclusive, so 484 to 497 is a span of 14 bytes. A change before or
        // after it fails.
        EXPECT_TRUE(ChangedOnlyWithin(original, d.dialog.m_struRecordCfg, { { 484, 497 } }));
        EXPECT_EQ(d.dialog.m_struCabac.enable, 0);
    }
    // Cancel, the close button and Escape leave the page's record alone.
    for (const char* how : { "m_pCancelBtn", "m_pCloseBtn", "escape" }) {
        SCOPED_TRACE(how);
        CORLINK_RECORD_V30 page = original;
        AdvancedRecordCfg dialog(nullptr);
        // Has to be set up before OpenSettingsDialog, which runs the dialog modally and returns
        // only after this answer has closed it.
        AnswerNextModal<AdvancedRecordCfg>([how](AdvancedRecordCfg* shown) {
            // The edit comes first, so that a dialog which wrote its values on leaving would be
            // noticed in the page's record.
            shown->findChild<QComboBox*>("m_pcomboBox_PreRecord")->setCurrentIndex(3);
            // Escape does not close this dialog. The test checks that it is still visible and then
            // rejects it itself, as the modal call would otherwise not return.
            if (strcmp(how, "escape") == 0) {
                QTest::keyClick(shown, Qt::Key_Escape);
                EXPECT_TRUE(shown->isVisible());
                shown->reject();
            } else {
                SettingsButton(*shown, how)->click();
            }
        });
        // False tells the page that nothing was taken. The page's record goes in by reference and
        // must be byte for byte what it was.
        EXPECT_FALSE(OpenSettingsDialog(dialog, QStringLiteral("Advanced Settings"), page,
            &AdvancedRecordCfg::m_struRecordCfg, [](AdvancedRecordCfg& d) { d.ShowAdvancedInfo(true); }));
        EXPECT_EQ(memcmp(&page, &original, sizeof page), 0);
    }
}

namespace {

// One channel's compression document around the stream sections given.
Zelvio::AudioVideoCompressInfo CompressDocument(const std::string& sections)
{
    // The channel number 1 has to match the m_lChannel that CompressionDialog sets, or the
    // sections would belong to a different channel.
    return Zelvio::AudioVideoCompressInfo(
        "<AudioVideoCompressInfo version=\"2.0\"><VideoCompressInfo><ChannelList>"
        "<ChannelEntry><ChannelNumber>1</ChannelNumber>"
        + sections + "</ChannelEntry></ChannelList></VideoCompressInfo></AudioVideoCompressInfo>");
}

// Resolution 19 is the one CompressionRecord stores, so its entry applies to the main stream. The
// section's own frame rate range 5,10 differs from the entry's on purpose of telling them apart:
// 5,10 reads as "1" and "10", the entry's codes as "Full Frame", "15" and "16".
const char* const kMainSection
    = "<MainChannel><VideoEncodeType><Range>0,1,7</Range></"
      "VideoEncodeType><VideoEncodeEfficiency><Range>0,2</Range>"
      "</VideoEncodeEfficiency><VideoResolutionList><VideoResolutionEntry><Index>19</"
      "Index><VideoFrameRate><Range>0,14,"
      "12,30</Range></VideoFrameRate><VideoBitrate><Min>32</Min><Max>8192</Max></VideoBitrate></"
      "VideoResolutionEntry>"
      "</VideoResolutionList><VideoFrameRate><Range>5,10</Range></VideoFrameRate></MainChannel>";

// The compression dialog opened on one stream as the Quality page opens it.
struct CompressionDialog {
    // Only fills the dialog's fields. Tests may still change the record or add ability lists
    // before Show reads them. The dialog keeps a pointer to info, so the document must outlive
    // this object. The default user -1 is no login, which leaves the lists to the document and the
    // ability.
    CompressionDialog(int stream, const CORLINK_COMPRESSIONCFG_V30& record,
        const Zelvio::AudioVideoCompressInfo* info, uint16_t type = 186, int user = -1)
    {
        dialog.m_lUserID = user;
        dialog.m_lChannel = 1;
        dialog.m_nCompressType = stream;
        dialog.m_struCompressionCfg = record;
        dialog.m_pCompressionAbility = ability.get();
        dialog.m_wDeviceType = type;
        dialog.m_pCompressInfo = info;
    }
    // The controls are filled before the window appears, so the visibility checks see the finished
    // state.
    void Show()
    {
        dialog.SetSupportDrawnFrame(false);
        dialog.ShowCompressionInfo();
        ShowSettingsDialog(dialog);
    }
    CComboBox* List(const char* name) { return Child<CComboBox>(dialog, name); }
    QLineEdit* SelfDefined() { return Child<QLineEdit>(dialog, "m_plineEdit_customise"); }

    // Declared before the dialog so that it is destroyed after it; the dialog holds a bare pointer
    // to this record.
    std::unique_ptr<tagCORLINK_COMPRESSIONCFG_ABILITY> ability
        = std::make_unique<tagCORLINK_COMPRESSIONCFG_ABILITY>();
    AdvancedResolutionCfg dialog { nullptr };
};

// Gives all three streams the same valid values on a patterned record, so a test that changes one
// stream can tell whether another was touched.
CORLINK_COMPRESSIONCFG_V30 CompressionRecord()
{
    auto record = PatternedRecord<CORLINK_COMPRESSIONCFG_V30>();
    for (CORLINK_COMPRESSION_INFO* block : { &record.mainRecord, &record.network, &record.eventRecord }) {
        block->streamType = 1;
        block->resolution = 19;
        block->bitrateType = 0;
        // Code 23 is 2048Kbps and frame rate code 14 is 15 frames, both allowed by kMainSection.
        block->videoBitrate = 23;
        block->frameRate = 14;
        block->iFrameInterval = 0; // a stored 0 must not block confirming
        block->videoEncoding = 1;
        block->encodingComplexity = 2;
    }
    // Differs from the main stream's 1, so that a test can see whether the event stream shows its
    // own type or the main stream's.
    record.eventRecord.streamType = 0;
    return record;
}

} // namespace

// One dialog goes through the whole path: the lists offered, two refused rates, Return, and at
// last a confirmed self-defined rate.
TEST(AdvancedCompressionDialog, TheMainStreamOffersWhatItsResolutionAllowsAndChecksTheSelfDefinedRate)
{
    const auto info = CompressDocument(kMainSection);
    CompressionDialog d(0, CompressionRecord(), &info);
    d.Show();
    d.dialog.SetTitle(QStringLiteral("Advanced Settings"));
    Keep(d.dialog.grab().toImage(), QStringLiteral("adv-dialog-compression.png"));
    const QString self = Tables::SelfDefineText();
    // The bounds 32 and 8192 of resolution 19 select the table codes between them, and self-define
    // is added as the last entry.
    EXPECT_EQ(Texts(d.List("m_pcomboBox_MaxBitrate")).mid(0, 2), (QStringList { "32Kbps", "48Kbps" }));
    EXPECT_EQ(Texts(d.List("m_pcomboBox_MaxBitrate")).last(), self);
    EXPECT_EQ(d.List("m_pcomboBox_MaxBitrate")->currentText(), QStringLiteral("2048Kbps"));
    // The entry's range is 0,14,12,30. Code 30 has no text and is dropped; the others keep the
    // document's order, so 15 stands before 16.
    EXPECT_EQ(Texts(d.List("m_pcomboBox_FrameRate")), (QStringList { "Full Frame", "15", "16" }));
    EXPECT_EQ(d.List("m_pcomboBox_FrameRate")->currentText(), QStringLiteral("15"));
    EXPECT_EQ(Texts(d.List("m_pcomboBox_VideoEncType")), (QStringList { "TVX_H264", "STD_H264", "M_JPEG" }));
    EXPECT_EQ(Texts(d.List("m_pcomboBox_VideoEncComplexity")), (QStringList { "Low", "High" }));
    EXPECT_EQ(d.List("m_pcomboBox_VideoEncComplexity")->currentText(), QStringLiteral("High"));
    EXPECT_FALSE(d.SelfDefined()->isVisible());
    EXPECT_EQ(d.SelfDefined()->toolTip(), QStringLiteral("Max bitrate ranges from 32 to 8192."));

    // Self-define is the last entry. Choosing it is what brings up the edit field.
    d.List("m_pcomboBox_MaxBitrate")->setCurrentIndex(d.List("m_pcomboBox_MaxBitrate")->count() - 1);
    EXPECT_TRUE(d.SelfDefined()->isVisible());
    // A copy taken before the first attempt, used both to show that a refusal stores nothing and
    // to limit what the final confirm may change.
    const CORLINK_COMPRESSIONCFG_V30 before = d.dialog.m_struCompressionCfg;
    struct Refusal {
        const char* typed;
        const char* message;
    };
    // The limits in the message are those of the resolution's entry, 32 to 8192, not the 16384
    // that the encoding itself could hold.
    for (const Refusal& r : { Refusal { "", "Max bit rate cannot be empty." },
             Refusal { "10", "Max bitrate ranges from 32 to 8192." } }) {
        SCOPED_TRACE(r.typed);
        d.SelfDefined()->setText(r.typed);
        const SettingsOutcome outcome = ConfirmSettings(d.dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, QString::fromLatin1(r.message));
        // The message must point at the field at fault, and the focus goes there too.
        EXPECT_EQ(outcome.refusal.anchor, d.SelfDefined());
        EXPECT_TRUE(d.SelfDefined()->hasFocus());
        EXPECT_EQ(memcmp(&before, &d.dialog.m_struCompressionCfg, sizeof before), 0);
    }
    // Return does nothing; only the button confirms.
    d.SelfDefined()->setText("6000");
    EXPECT_FALSE(ConfirmSettings(d.dialog, Qt::Key_Return).accepted);
    EXPECT_TRUE(d.dialog.isVisible());
    // Index 2 is code 7 in the range 0,1,7. It disables the bitrate, self-defined and complexity
    // controls, but the 6000 typed before must still be stored.
    d.List("m_pcomboBox_VideoEncType")->setCurrentIndex(2); // M_JPEG keeps the rate
    EXPECT_FALSE(d.List("m_pcomboBox_MaxBitrate")->isEnabled());
    EXPECT_FALSE(d.SelfDefined()->isEnabled());
    EXPECT_FALSE(d.List("m_pcomboBox_VideoEncComplexity")->isEnabled());
    ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
    const CORLINK_COMPRESSION_INFO& main = d.dialog.m_struCompressionCfg.mainRecord;
    EXPECT_EQ(Tables::SelfDefinedKbps(main.videoBitrate), 6000);
    EXPECT_EQ(main.videoEncoding, 7);
    // The interval was stored as 0 and was not edited; confirming neither refuses nor replaces it.
    EXPECT_EQ(main.iFrameInterval, 0);
    // The main stream's block lies in bytes 4 to 31. The network and event blocks behind it hold
    // the same values but must not move.
    EXPECT_TRUE(ChangedOnlyWithin(before, d.dialog.m_struCompressionCfg, { { 4, 31 } }));
}

// Each block opens its own dialog, so no choice carries over from one stream or device type to the
// next.
TEST(AdvancedCompressionDialog, StreamsAndDevicesGiveTheirOwnRules)
{
    // Encoding 255: the row shows, the byte stays; no complexity, its byte kept.
    {
        const auto info = CompressDocument(kMainSection);
        CORLINK_COMPRESSIONCFG_V30 record = CompressionRecord();
        record.mainRecord.videoEncoding = 255;
        CompressionDialog d(0, record, &info);
        d.Show();
        EXPECT_TRUE(d.List("m_pcomboBox_VideoEncType")->isVisible());
        EXPECT_FALSE(d.List("m_pcomboBox_VideoEncComplexity")->isVisible());
        ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
        EXPECT_EQ(d.dialog.m_struCompressionCfg.mainRecord.videoEncoding, 255);
        EXPECT_EQ(d.dialog.m_struCompressionCfg.mainRecord.encodingComplexity, 2);
    }
    // The event stream of another family shows and takes the main stream's
    // type; a bitrate code its list lacks becomes the first entry.
    {
        // The event range 15,19 means 512 and 1024Kbps. The stored code 23 is in neither, so the
        // box falls to 512Kbps and confirming writes 15.
        const auto info = CompressDocument(std::string(kMainSection)
            + "<EventChannel><VideoBitrate><Range>15,19</Range></VideoBitrate>"
              "</EventChannel>");
        CORLINK_COMPRESSIONCFG_V30 record = CompressionRecord();
        // Stream 2 is the event stream, and type 1 stands for a device outside the family of 186.
        CompressionDialog d(2, record, &info, 1);
        d.Show();
        EXPECT_FALSE(d.List("m_pcomboBox_StreamType")->isEnabled());
        // The event record itself says 0; the text shown comes from the main stream's 1, and
        // confirming writes that 1 into the event record.
        EXPECT_EQ(d.List("m_pcomboBox_StreamType")->currentText(), QStringLiteral("Video & Audio"));
        EXPECT_EQ(d.List("m_pcomboBox_MaxBitrate")->currentText(), QStringLiteral("512Kbps"));
        EXPECT_FALSE(d.List("m_pcomboBox_VideoEncType")->isVisible());
        // The record holds 0 here, but the field shows 100.
        EXPECT_EQ(Child<QLineEdit>(d.dialog, "m_plineEdit_IFrame")->text(), QStringLiteral("100"));
        ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
        EXPECT_EQ(d.dialog.m_struCompressionCfg.eventRecord.streamType, 1);
        EXPECT_EQ(d.dialog.m_struCompressionCfg.eventRecord.videoBitrate, 15u);
        // Bytes 60 to 87 are the event block, 28 bytes like the main stream's 4 to 31.
        EXPECT_TRUE(ChangedOnlyWithin(record, d.dialog.m_struCompressionCfg, { { 60, 87 } }));
    }
    // The family that picks the event stream's own type: the choice reaches
    // bit 0, the page's "Enable event param" switch in bit 7 stays.
    {
        const auto info = CompressDocument(kMainSection);
        CORLINK_COMPRESSIONCFG_V30 record = CompressionRecord();
        // Bit 7 is the page's switch and bit 0 the stream type: 0x81 shows as "Video & Audio", and
        // choosing type 0 must leave 0x80, not 0.
        record.eventRecord.streamType = 0x81;
        CompressionDialog d(2, record, &info, 186);
        d.Show();
        ASSERT_TRUE(d.List("m_pcomboBox_StreamType")->isEnabled());
        EXPECT_EQ(d.List("m_pcomboBox_StreamType")->currentText(), QStringLiteral("Video & Audio"));
        // The entry is found by the value it carries, so the test does not depend on its place in
        // the list.
        d.List("m_pcomboBox_StreamType")->setCurrentIndex(d.List("m_pcomboBox_StreamType")->findData(0));
        ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
        EXPECT_EQ(d.dialog.m_struCompressionCfg.eventRecord.streamType, 0x80);
    }
    // A sub stream the document lacks keeps the ability's bitrate list, and
    // per-resolution bounds 0 and 0 leave only self-define.
    {
        const auto info = CompressDocument(kMainSection);
        CompressionDialog d(1, CompressionRecord(), &info);
        // Added after the constructor and before Show, which is when the lists are read.
        AddList(*d.ability, 6, { { 19, "1024" }, { 23, "2048" } });
        d.Show();
        EXPECT_EQ(Texts(d.List("m_pcomboBox_MaxBitrate")), (QStringList { "1024Kbps", "2048Kbps" }));
        // The ability has no frame rate list here. The two rates are the main section's own range
        // 5,10, not the list of its resolution 19.
        EXPECT_EQ(Texts(d.List("m_pcomboBox_FrameRate")), (QStringList { "1", "10" }));
    }
    {
        const auto info = CompressDocument(
            "<MainChannel><VideoResolutionList><VideoResolutionEntry><Index>19</"
            "Index><VideoFrameRate><Range>5</Range>"
            "</VideoFrameRate><VideoBitrate><Min>0</Min><Max>0</Max></VideoBitrate></VideoResolutionEntry>"
            "</VideoResolutionList></MainChannel>");
        // Minimum and maximum of 0 match no table code, so self-define is left alone in the list,
        // and the hint repeats the bounds as they are.
        CompressionDialog d(0, CompressionRecord(), &info);
        d.Show();
        EXPECT_EQ(Texts(d.List("m_pcomboBox_MaxBitrate")), (QStringList { Tables::SelfDefineText() }));
        EXPECT_EQ(d.SelfDefined()->toolTip(), QStringLiteral("Max bitrate ranges from 0 to 0."));
    }
}

// Follows the dialog when the document is empty: it asks the device for the limits of the current
// resolution, and when the device refuses it uses the ability lists the page handed in.
TEST(AdvancedCompressionDialog, TheLimitQueryNamesTheStreamAndARefusalFallsBackToThePagesLists)
{
    SimWorld world;
    const int user = LoginEncoder();
    ASSERT_GE(user, 0);
    // Holds no channel, so the frame rates cannot come from the document.
    const Zelvio::AudioVideoCompressInfo empty;
    // Cleared after the login, so that what the log holds afterwards comes from the dialog.
    CorlinkSim_ClearCallLog();
    {
        CompressionDialog d(1, CompressionRecord(), &empty, 186, user);
        // Changed before Show, since the resolution goes into the query and decides the rates that
        // come back.
        d.dialog.m_struCompressionCfg.network.resolution = 2;
        d.Show();
        EXPECT_EQ(Texts(d.List("m_pcomboBox_FrameRate")), (QStringList { "15", "10", "1" }));
    }
    // Read after the dialog is gone; the last entry is taken as the limit query.
    const auto calls = CorlinkSim_AbilityLog();
    ASSERT_FALSE(calls.empty());
    const CorlinkSim_AbilityCall& limit = calls.back();
    EXPECT_EQ(limit.ability, 1025u);
    // The log keeps the raw bytes of the request. Their length is checked first because the copy
    // below reads a whole structure from them.
    ASSERT_EQ(limit.text.size(), sizeof(CORLINK_COMPRESSION_LIMIT));
    CORLINK_COMPRESSION_LIMIT request;
    // Copied instead of cast, as the logged bytes need not be aligned for the structure.
    memcpy(&request, limit.text.data(), sizeof request);
    EXPECT_EQ(request.size, 140u);
    EXPECT_EQ(request.channel, 1u);
    // The dialog's stream 1 goes out as 2. The request also carries the record as it was when the
    // dialog was filled, with resolution 2.
    EXPECT_EQ(request.stream, 2);
    EXPECT_EQ(request.compression.network.resolution, 2);
    {
        // Another stream and resolution give another list, so the rates must come from the answer
        // and not from a fixed set.
        CompressionDialog d(0, CompressionRecord(), &empty, 186, user);
        d.dialog.m_struCompressionCfg.mainRecord.resolution = 3;
        d.Show();
        EXPECT_EQ(
            Texts(d.List("m_pcomboBox_FrameRate")), (QStringList { "Full Frame", "20", "15", "10", "1" }));
    }
    // From here on the device refuses ability 1025, the limit query.
    ASSERT_TRUE(CorlinkSim_FailAbility("encoder", 1025, 23));
    {
        CompressionDialog d(0, CompressionRecord(), &empty, 186, user);
        // Type 4 is the frame rate list. Code 0 has an empty name and still reads "Full Frame",
        // while code 14 shows the device's own "15fps" where the table would say "15".
        AddList(*d.ability, 4, { { 0, "" }, { 14, "15fps" } });
        d.Show();
        EXPECT_EQ(Texts(d.List("m_pcomboBox_FrameRate")), (QStringList { "Full Frame", "15fps" }));
    }
}

namespace {

// The two fragments go behind the sizes, one into the timed and one into the event part, so a test
// can give each its own interval and count. The timed part offers two sizes, the event part CIF
// alone.
Zelvio::JpegCaptureAbility CaptureAbility(const std::string& timing, const std::string& event)
{
    return Zelvio::JpegCaptureAbility(
        "<JpegCaptureAbility version=\"2.0\"><channelNO>1</channelNO><SchedCapture>"
        "<TimingCap><ResolutionEntry><resolutionName>1280*720</resolutionName><index>19"
        "</index></ResolutionEntry><ResolutionEntry><resolutionName>CIF</resolutionName>"
        "<index>0</index></ResolutionEntry>"
        + timing
        + "</TimingCap><EventCap><ResolutionEntry><resolutionName>CIF"
          "</resolutionName><index>0</index></ResolutionEntry>"
        + event + "</EventCap></SchedCapture></JpegCaptureAbility>");
}

// The sizes 19 and 0 are both in CaptureAbility's lists, so confirming has no reason to change
// them. Quality and interval are the same for timed and event capture.
tagCORLINK_JPEG_CAPTURE_CFG CaptureRecord(uint16_t quality, uint32_t interval, uint8_t count)
{
    auto record = PatternedRecord<tagCORLINK_JPEG_CAPTURE_CFG>();
    record.continuousPicSize = 19;
    record.continuousQuality = quality;
    record.continuousInterval = interval;
    record.eventPicSize = 0;
    record.eventQuality = quality;
    record.eventInterval = interval;
    record.eventPicCount = count;
    return record;
}

struct SnapshotDialog {
    // With resolutions false the device has no picture sizes to choose from. The user matters when
    // the ability gives no sizes and the dialog has to ask the device.
    SnapshotDialog(const tagCORLINK_JPEG_CAPTURE_CFG& record, const Zelvio::JpegCaptureAbility& ability,
        bool resolutions = true, int user = -1)
    {
        dialog.SetSnapshotParam(user, 1, &record, &ability, true, resolutions);
        ShowSettingsDialog(dialog);
    }
    // Nothing is set beforehand, so the comparisons of whole records count on GetSnapshotParam
    // filling all of the structure, pattern bytes included.
    tagCORLINK_JPEG_CAPTURE_CFG Result() const
    {
        tagCORLINK_JPEG_CAPTURE_CFG out;
        dialog.GetSnapshotParam(out);
        return out;
    }
    QWidget* operator()(const char* name) { return Child(dialog, name); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(dialog, name); }

    AdvancedSnapshotCfg dialog { nullptr };
};

// The rows for a typed interval, the count and the on/off boxes, which need the ranges of a parsed
// ability.
const char* const kNoRows[] = { "m_plabel_Interval_Editline", "m_plineEditInterval_Continuous",
    "m_plabelCount", "m_plineEditCount", "m_pCheckBoxContinuous", "m_pCheckBoxEvent" };

} // namespace

// Without a parsed ability the sizes come from the device, or from a fixed list if it refuses.
TEST(AdvancedSnapshotDialog, AnUnparsedAbilityShowsHeadingsCombosAndTheDevicesSizes)
{
    SimWorld world;
    const int user = LoginEncoder();
    ASSERT_GE(user, 0);
    const Zelvio::JpegCaptureAbility unparsed;
    struct Case {
        const char* name;
        int user;
        QStringList sizes;
    };
    // User -1 is no login, so the size query fails and the three built-in names appear. Both runs
    // share the same unparsed ability.
    for (const Case& c :
        { Case { "the device's sizes", user, { "1280*720", "352*288", "640*480", "1920*1080" } },
            Case { "refused: the fixed three", -1, { "QCIF", "CIF", "4CIF" } } }) {
        SCOPED_TRACE(c.name);
        SnapshotDialog d(CaptureRecord(1, 7, 3), unparsed, true, c.user);
        for (const char* hidden : kNoRows)
            EXPECT_FALSE(d(hidden)->isVisible()) << hidden;
        for (const char* shown :
            { "m_plabelContinuous", "m_plabelEvent", "m_pTimeIntervalCmb", "m_pEventIntervalCmb" })
            EXPECT_TRUE(d(shown)->isVisible()) << shown;
        EXPECT_EQ(Texts(Child<QComboBox>(d.dialog, "m_pTimeResolutionCmb")), c.sizes);
        EXPECT_EQ(Texts(Child<QComboBox>(d.dialog, "m_pEventResolutionCmb")), c.sizes);
        // The stored interval 7 is not in the list, so the box shows 2s.
        EXPECT_EQ(Child<QComboBox>(d.dialog, "m_pTimeIntervalCmb")->currentText(), QStringLiteral("2s"));
    }
}

// Covers a list of intervals, a typed range with its checks, and then the mapping of qualities to
// ranks.
TEST(AdvancedSnapshotDialog, IntervalsCountsAndQualitiesWithinTheAbility)
{
    // Equal bounds choose from the list: 7 shows as 2s and is stored as 2.
    {
        const auto ability
            = CaptureAbility("<interval min=\"40\" max=\"40\"/>", "<interval min=\"40\" max=\"40\"/>");
        SnapshotDialog d(CaptureRecord(1, 7, 3), ability);
        EXPECT_TRUE(d("m_pTimeIntervalCmb")->isVisible());
        EXPECT_FALSE(d("m_plineEditInterval_Continuous")->isVisible());
        EXPECT_EQ(
            Texts(Child<QComboBox>(d.dialog, "m_pTimeResolutionCmb")), (QStringList { "1280*720", "CIF" }));
        ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
        EXPECT_EQ(d.Result().continuousInterval, 2u);
        EXPECT_EQ(d.Result().eventInterval, 2u);
    }
    // A range whose options hold 0 can be switched off; a typed value below
    // the minimum reaches the check. A count outside its range is refused
    // even with event capture off.
    {
        // The option 0 beside the range 1 to 100 is what allows switching off: it lies below the
        // minimum and stands for no capture.
        const auto ability
            = CaptureAbility("<intervalUnit>ms</intervalUnit><interval min=\"1\" max=\"100\" opt=\"0,1\"/>",
                "<interval min=\"1\" max=\"100\" opt=\"0,1\"/><capTimes min=\"1\" max=\"5\"/>");
        // An interval of 0 starts both captures unchecked. The count 9 lies outside 1 to 5 to
        // bring about the first refusal.
        SnapshotDialog d(CaptureRecord(1, 0, 9), ability);
        d.dialog.SetTitle(QStringLiteral("Advanced Settings"));
        Keep(d.dialog.grab().toImage(), QStringLiteral("adv-dialog-snapshot.png"));
        auto* continuous = Child<QCheckBox>(d.dialog, "m_pCheckBoxContinuous");
        EXPECT_TRUE(continuous->isVisible());
        EXPECT_FALSE(continuous->isChecked());
        EXPECT_FALSE(d("m_pTimeQualityRank")->isEnabled());
        EXPECT_EQ(Child<QLabel>(d.dialog, "m_label_Continuous_ms")->text(), QStringLiteral("ms"));
        EXPECT_FALSE(Child<QCheckBox>(d.dialog, "m_pCheckBoxEvent")->isChecked());
        // The count field is disabled with event capture off, yet the next step shows that its
        // value is still checked.
        EXPECT_FALSE(d("m_plineEditCount")->isEnabled());
        const tagCORLINK_JPEG_CAPTURE_CFG before = d.Result();

        // With both captures off the intervals are not checked, so the count is the first thing
        // refused.
        const SettingsOutcome count = ConfirmSettings(d.dialog);
        EXPECT_EQ(count.refusal.text, QStringLiteral("Count ranges from 1 to 5."));
        EXPECT_EQ(count.refusal.anchor, d("m_plineEditCount"));

        continuous->setChecked(true);
        EXPECT_TRUE(d("m_pTimeQualityRank")->isEnabled());
        // The count is still 9 here, but the refusal names the interval: once capture is on, the
        // interval is checked before the count.
        d.Edit("m_plineEditInterval_Continuous")->setText("0");
        const SettingsOutcome interval = ConfirmSettings(d.dialog);
        EXPECT_FALSE(interval.accepted);
        EXPECT_EQ(interval.refusal.text, QStringLiteral("Interval ranges from 1 to 100."));
        EXPECT_EQ(interval.refusal.anchor, d("m_plineEditInterval_Continuous"));

        d.Edit("m_plineEditInterval_Continuous")->setText("50");
        d.Edit("m_plineEditCount")->setText("4");
        ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
        const tagCORLINK_JPEG_CAPTURE_CFG after = d.Result();
        EXPECT_EQ(after.continuousInterval, 50u);
        // Event capture stayed off, so its interval remains 0 while the count typed beside it is
        // stored all the same.
        EXPECT_EQ(after.eventInterval, 0u);
        EXPECT_EQ(after.eventPicCount, 4);
        // The spans are the timed and the event settings and the single byte of the count, as both
        // ends are inclusive.
        EXPECT_TRUE(ChangedOnlyWithin(before, after, { { 4, 11 }, { 24, 31 }, { 1760, 1760 } }));
    }
    // Qualities 0, 1, 2 and 5 show ranks 3, 2, 1 and 3; 5 returns as 0. A
    // device without picture sizes hides both and keeps offsets 4 and 24.
    const auto ability
        = CaptureAbility("<interval min=\"40\" max=\"40\"/>", "<interval min=\"40\" max=\"40\"/>");
    // The quality stored, the rank shown for it, and the quality stored after confirming.
    struct Case {
        uint16_t quality;
        unsigned rank;
        uint16_t back;
    };
    // For 0 to 2 the rank is 3 minus the quality, so 2 shows as 1. The unknown 5 is shown like 0,
    // with rank 3, and therefore comes back as 0.
    for (const Case& c : { Case { 0, 3, 0 }, Case { 1, 2, 1 }, Case { 2, 1, 2 }, Case { 5, 3, 0 } }) {
        SCOPED_TRACE(c.quality);
        const tagCORLINK_JPEG_CAPTURE_CFG record = CaptureRecord(c.quality, 3, 1);
        SnapshotDialog d(record, ability, false);
        EXPECT_EQ(Child<CRankButton>(d.dialog, "m_pTimeQualityRank")->GetRank(), c.rank);
        EXPECT_EQ(Child<CRankButton>(d.dialog, "m_pEventQualityRank")->GetRank(), c.rank);
        for (const char* hidden : { "m_pTimeResolutionCmb", "label", "m_pEventResolutionCmb", "label_4" })
            EXPECT_FALSE(d(hidden)->isVisible()) << hidden;
        ASSERT_TRUE(ConfirmSettings(d.dialog).accepted);
        const tagCORLINK_JPEG_CAPTURE_CFG after = d.Result();
        EXPECT_EQ(after.continuousQuality, c.back);
        EXPECT_EQ(after.eventQuality, c.back);
        // Just the two quality fields may change. The interval 3 is kept, unlike the 7 above that
        // became 2, and the hidden sizes are not written either.
        EXPECT_TRUE(ChangedOnlyWithin(record, after, { { 6, 7 }, { 26, 27 } }));
    }
}

// Keeps a picture of the dialog in an ordinary state, with the redundancy row shown; the check
// below makes sure it was filled first.
TEST(AdvancedRecordDialog, TheDialogAsTheSchedulePageShowsIt)
{
    RecordDialog d(186, RecordOf(2, 1, 30, 0, 1));
    d.dialog.SetTitle(QStringLiteral("Advanced Settings"));
    Keep(d.dialog.grab().toImage(), QStringLiteral("adv-dialog-record.png"));
    EXPECT_EQ(static_cast<QComboBox*>(d("m_pcomboBox_PreRecord"))->currentText(), QStringLiteral("10s"));
}
