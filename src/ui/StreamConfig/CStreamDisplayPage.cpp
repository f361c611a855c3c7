/*
 * Edits three records of a channel, the OSD settings, eight text lines and four privacy zones,
 * each kept as loaded and edited and written on its own. Read fills and commits them, Show fills
 * the widgets, ToPreview places zones and text boxes on the preview, and Capture takes back only
 * what has changed from how it was shown. Preview coordinates are half the device's, so odd device
 * positions cannot be given back and are noted instead. Save checks the typed texts before it
 * captures and writes, while CopyTo sends other cameras the OSD record alone.
 */
#include "CStreamDisplayPage.h"

#include "CStreamConfig.h"
#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/Dialogs/AsReadFields.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>

#include <cstring>

namespace {

using Zelvio::_tagOSDParameters;
using Zelvio::_tagPrivacyParameters;

constexpr int kTextRows = 8;
constexpr int kTextBytes = 44;
// One byte more than is sent. A name of 33 bytes stays whole in the edited record and is shortened
// only in the copy that Sent makes.
constexpr size_t kKeptName = 33;  // what the record keeps of the edit
constexpr size_t kSentName = 32;  // what the device keeps
// Preview boxes 0 to 7 belong to the text rows, so these two follow directly after them; with more
// text rows they would have to move up.
constexpr int kNameBox = 8, kDateBox = 9;
constexpr int kZones = 4;
// Zones are reached by byte offset. Each holds x, y, width and height as 2-byte numbers, so zone 2
// starts 16 bytes into the table and its width 4 bytes further on.
constexpr size_t kZoneTable = offsetof(_tagPrivacyParameters, areas), kZoneBytes = 8;

struct DateFormat {
    int code;
    const char* text;
};
// The code is both the value in the record's dateFormat and the item data of the combo box. The
// device's ability lists the same codes as decimal text.
constexpr DateFormat kDateFormats[] = { { 0, "YYYY-MM-DD" }, { 1, "MM-DD-YYYY" }, { 2, "YYYY MM DD" },
                                        { 3, "MM DD YYYY" }, { 4, "DD-MM-YYYY" }, { 5, "DD MM YYYY" } };

QString Tr(const char* text)
{
    return QCoreApplication::translate("CStreamConfig", text);
}

using Ticks = AsReadFields::Ticks;

// findData gives -1 for a value the list lacks, and the box is then left with nothing selected.
void SelectByData(QComboBox* box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

QString RowText(const CORLINK_SHOWSTRING_V30& texts, int row)
{
    // Steps from row to row by the size of the whole line entry and not by the text width, because
    // show, length and position lie between one text and the next.
    return RecordView::Of(texts).Text(offsetof(CORLINK_SHOWSTRING_V30, line[0].text) + sizeof texts.line[0] * size_t(row),
                                      kTextBytes);
}

// Show, Capture and Save all compare against this same decoded text, so they agree on whether the
// name was changed.
QString NameText(const _tagOSDParameters& osd)
{
    return RecordView::Of(osd).Text(offsetof(_tagOSDParameters, channelName), kKeptName);
}

// Whether text bytes up to their end read back as they are.
bool TextGivesBack(const char* bytes, size_t width, const QString& text)
{
    // Only the bytes before the first zero are compared; what follows it does not count. strnlen
    // also covers a field that is full and has no zero at all.
    return RecordView::Encode(text, width, RecordCodec::Device) == QByteArray(bytes, int(strnlen(bytes, width)));
}

bool Even(uint32_t coordinate)
{
    return coordinate % 2 == 0;
}

// Where the page puts a box or area of device coordinates on the preview.
QPoint Placed(uint32_t x, uint32_t y)
{
    // The halving drops the last bit: 100 and 101 both land on 50, and 50 doubled is 100. For that
    // reason Capture compares placed points and leaves the stored number alone when they match.
    return QPoint(int(x / 2), int(y / 2));
}

// Where privacy zone k starts in the record.
size_t ZoneAt(int k)
{
    return kZoneTable + kZoneBytes * size_t(k);
}

QRect ZoneArea(const RecordView& zones, int k)
{
    const size_t at = ZoneAt(k);
    const uint32_t x = zones.UInt(at, 2), y = zones.UInt(at + 2, 2);
    QRect area;
    // The corners come from position plus size, added before halving: x 40 with width 100 gives
    // left 20 and right 70.
    area.setCoords(int(x / 2), int(y / 2), int((x + zones.UInt(at + 4, 2)) / 2), int((y + zones.UInt(at + 6, 2)) / 2));
    return area;
}

QString ZoneText(const RecordView& zones, int k)
{
    const size_t at = ZoneAt(k);
    return QStringLiteral("%1, %2, %3 x %4")
        .arg(zones.UInt(at, 2))
        .arg(zones.UInt(at + 2, 2))
        .arg(zones.UInt(at + 4, 2))
        .arg(zones.UInt(at + 6, 2));
}

// Takes right minus left, as QRect::width() is one larger. Left 20 and right 70 give 100 again,
// where width() would give 102 and the zone would grow at each pass.
void SetZone(RecordView& zones, int k, const QRect& area)
{
    const size_t at = ZoneAt(k);
    zones.SetUInt(at, 2, uint32_t(area.left() * 2));
    zones.SetUInt(at + 2, 2, uint32_t(area.top() * 2));
    zones.SetUInt(at + 4, 2, uint32_t((area.right() - area.left()) * 2));
    zones.SetUInt(at + 6, 2, uint32_t((area.bottom() - area.top()) * 2));
}

}  // namespace

CStreamDisplayPage::CStreamDisplayPage(const Context& context)
    : CStreamConfigPage(context, CStreamConfig::PageDisplay), m_asRead(QStringLiteral("Display page"))
{
    connect(m_ui.m_pcheckBox_DisplayDate, &QCheckBox::stateChanged, this, &CStreamDisplayPage::SetDateState);
}

CStreamDisplayPage::~CStreamDisplayPage() = default;

void CStreamDisplayPage::Clear()
{
    m_osd.Clear();
    m_texts.Clear();
    m_privacy.Clear();
    // Until a read of the texts succeeds, the table stays disabled and Save neither checks nor
    // writes them.
    m_textsReadable = false;
    m_asRead.Reset();
}

void CStreamDisplayPage::Read(const StreamConfigTarget& current)
{
    m_asRead.Reset();
    if (current.userId < 0)
        return;
    const Zelvio::CStreamCfgBusiness business;
    business.GetOSDParameters(current.userId, current.channel, &m_osd.Edited());
    // Only this result is kept. The two other records are shown and may be written even after a
    // failed read, but a text record that could not be read must not be sent back.
    m_textsReadable = business.GetShowString(current.userId, current.channel, &m_texts.Edited()) != -1;
    business.GetPrivacyParameters(current.userId, current.channel, &m_privacy.Edited());
    m_osd.Commit();
    m_texts.Commit();
    m_privacy.Commit();
}

void CStreamDisplayPage::ShowDateFormats()
{
    const Zelvio::OSD& osd = m_state.videoPicAbility.OSD;
    // Without any of these abilities the list keeps the formats it already has.
    if (!(osd.ChannelName.valid || osd.Week.valid || osd.OSDType.valid))
        return;
    QComboBox* list = m_ui.m_pcomboBox_DateFormat;
    list->clear();
    // The items follow the device's order, and a code not in kDateFormats is left out: options
    // "0", "4" and "9" give two items.
    for (const std::string& option : osd.OSDType.options) {
        for (const DateFormat& format : kDateFormats) {
            if (option == std::to_string(format.code))
                list->addItem(Tr(format.text), format.code);
        }
    }
}

void CStreamDisplayPage::Show()
{
    const Zelvio::CDeviceAbilityMgr abilities;
    const _tagOSDParameters& osd = m_osd.Edited();
    // Without mask support the drawing mode is fixed to the item with data 1, the mode in which
    // Show and Capture draw the text boxes.
    if (abilities.IsSupportMASK(m_state.DeviceType())) {
        m_ui.m_pcheckBox_Tampering->show();
        m_ui.m_pcomboBox_DrawMode->setEnabled(true);
    } else {
        m_ui.m_pcheckBox_Tampering->hide();
        SelectByData(m_ui.m_pcomboBox_DrawMode, 1);
        m_ui.m_pcomboBox_DrawMode->setEnabled(false);
    }
    // Capture has to pass the same Ticks::One rule. The preview code likewise tests showName == 1
    // and not just nonzero.
    m_asRead.ShowFlag(QStringLiteral("show name"), m_ui.m_pcheckBox_DisplayName, osd.showName, Ticks::One);
    m_ui.m_lineEdit_CameraName->setEnabled(true);
    const QString name = NameText(osd);
    m_ui.m_lineEdit_CameraName->setText(name);
    // The stored bytes are noted in hex, because the decoded text is just what fails to represent
    // them.
    const QByteArray nameBytes(osd.channelName, int(strnlen(osd.channelName, kKeptName)));
    m_asRead.Note(QStringLiteral("name"), !TextGivesBack(osd.channelName, kKeptName, name),
                  QString::fromLatin1(nameBytes.toHex(' ')));
    m_asRead.ShowFlag(QStringLiteral("show date"), m_ui.m_pcheckBox_DisplayDate, osd.showOsd);
    m_asRead.ShowFlag(QStringLiteral("show week"), m_ui.m_pcheckBox_DisplayWeek, osd.showWeek);
    // Called directly, as the date box sends no signal when the camera before had it in the same
    // state.
    SetDateState();
    // An odd coordinate does not survive the halved preview. It matters only for an item that is
    // shown, since a hidden one is not placed from its stored position.
    const auto notePosition = [this](const QString& field, bool shown, uint32_t x, uint32_t y) {
        m_asRead.Note(field, shown && !(Even(x) && Even(y)), QStringLiteral("%1, %2").arg(x).arg(y));
    };
    notePosition(QStringLiteral("name position"), osd.showName == 1, osd.nameX, osd.nameY);
    notePosition(QStringLiteral("date position"), osd.showOsd == 1, osd.osdX, osd.osdY);

    // The list has to be rebuilt before a format is chosen in it, since clearing it drops the
    // selection.
    ShowDateFormats();
    // A format the list lacks shows the first item.
    m_asRead.ShowChoice(QStringLiteral("date format"), m_ui.m_pcomboBox_DateFormat, osd.dateFormat, 0);
    m_asRead.ShowChoice(QStringLiteral("time format"), m_ui.m_pcomboBox_TimeFormat, osd.timeFormat);
    // Capture asks the same question before it takes the font size, so a hidden box can never
    // overwrite the stored value.
    const bool fontSize = abilities.IsSupportSetOSDSize(m_state.DeviceType());
    m_ui.m_plabelOSDFontSize->setVisible(fontSize);
    m_ui.m_pComboOSDFontSize->setVisible(fontSize);
    if (fontSize)
        m_asRead.ShowChoice(QStringLiteral("font size"), m_ui.m_pComboOSDFontSize, osd.osdOption);
    m_asRead.ShowChoice(QStringLiteral("OSD attribute"), m_ui.m_pcomboBox_OSDAttrib, osd.osdAttribute);

    CTableView* table = m_ui.m_ptableWidgetString;
    table->setEnabled(m_textsReadable);
    table->Clear();
    const CORLINK_SHOWSTRING_V30& texts = m_texts.Edited();
    // Exactly one row is added per line, in order. Capture and Save depend on that, as they use
    // one index for both the table row and the line.
    for (int i = 0; i < kTextRows; ++i) {
        const auto& line = texts.line[i];
        const int row = table->AddBottomLevelItem();
        const QString text = RowText(texts, i);
        table->SetMaxLength(row, 0, kTextBytes);
        table->SetText(row, 0, text);
        table->SetCheckState(row, 0, AsReadFields::Ticked(line.show));
        table->SetFlags(row, 0, Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // A row counts as given back only when flag, text, stored length and, for a shown line,
        // position all survive. A text of 5 encoded bytes stored with length 44 is therefore noted
        // although it reads correctly.
        const bool givesBack = AsReadFields::FlagGivesBack(line.show) && TextGivesBack(line.text, kTextBytes, text)
                            && line.length == RecordView::Encode(text, kTextBytes, RecordCodec::Device).size()
                            && (line.show != 1 || (Even(line.x) && Even(line.y)));
        if (m_textsReadable)
            m_asRead.Note(QStringLiteral("text row %1").arg(i), !givesBack,
                          QStringLiteral("show %1, length %2 at %3, %4")
                              .arg(line.show)
                              .arg(line.length)
                              .arg(line.x)
                              .arg(line.y));
    }
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    if (preview && preview->IsPreviewing() && m_frame.GetCurrentDisplayDrawMode() == 1)
        DrawAreaOSD();
    const _tagPrivacyParameters& privacy = m_privacy.Edited();
    m_asRead.ShowFlag(QStringLiteral("privacy enabled"), m_ui.m_pcheckBox_Tampering, privacy.enabled);
    const RecordView zones = RecordView::Of(privacy);
    for (int k = 0; k < kZones; ++k) {
        // The zone as the preview's area gives it back.
        _tagPrivacyParameters back = privacy;
        // The view writes into the copy. The copy is made anew for each zone, otherwise the
        // rounding of an earlier zone would be reported for the later ones too.
        RecordView backZones = RecordView::Of(back);
        SetZone(backZones, k, ZoneArea(zones, k));
        m_asRead.Note(QStringLiteral("privacy zone %1").arg(k), memcmp(&back, &privacy, sizeof back) != 0,
                      ZoneText(zones, k));
    }
}

// Disables the dependent widgets but does not clear them, so Capture still takes the week flag and
// the formats as they stand while the date is off.
void CStreamDisplayPage::SetDateState()
{
    const bool on = m_ui.m_pcheckBox_DisplayDate->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.label_18, m_ui.label_32, m_ui.m_pcomboBox_DateFormat,
                                                             m_ui.m_pcomboBox_TimeFormat, m_ui.m_pcheckBox_DisplayWeek })
        widget->setEnabled(on);
}

void CStreamDisplayPage::Capture()
{
    // Each field is taken by the rule it was shown by: left as shown, it
    // stays as read, whatever the device holds.
    _tagOSDParameters& osd = m_osd.Edited();
    // Where the boxes were put, before the page takes what they show now.
    const QPoint namePlaced = osd.showName == 1 ? Placed(osd.nameX, osd.nameY) : QPoint();
    // An item that was not shown has its box at the origin, where DrawAreaOSD leaves it, so the
    // origin is what its position is compared with.
    const QPoint datePlaced = osd.showOsd == 1 ? Placed(osd.osdX, osd.osdY) : QPoint();
    osd.showName = AsReadFields::TakenFlag(osd.showName, m_ui.m_pcheckBox_DisplayName->isChecked(), Ticks::One);
    // The 33 kept bytes; the field's last byte is zero from the start and
    // nothing here or in a read ever sets it.
    if (m_ui.m_lineEdit_CameraName->text() != NameText(osd))
        RecordView::Of(osd).SetText(offsetof(_tagOSDParameters, channelName), kKeptName,
                                    m_ui.m_lineEdit_CameraName->text(), RecordCodec::Device);
    osd.showOsd = AsReadFields::TakenFlag(osd.showOsd, m_ui.m_pcheckBox_DisplayDate->isChecked());
    osd.showWeek = AsReadFields::TakenFlag(osd.showWeek, m_ui.m_pcheckBox_DisplayWeek->isChecked());
    m_privacy.Edited().enabled
        = AsReadFields::TakenFlag(m_privacy.Edited().enabled, m_ui.m_pcheckBox_Tampering->isChecked());
    osd.osdAttribute = AsReadFields::TakenChoice(m_ui.m_pcomboBox_OSDAttrib, osd.osdAttribute);
    // The last argument has to match the one in Show. A format missing from the list shows as the
    // first item, and must not be stored as that item when nobody touched the box.
    osd.dateFormat = AsReadFields::TakenChoice(m_ui.m_pcomboBox_DateFormat, osd.dateFormat, 0);
    osd.timeFormat = AsReadFields::TakenChoice(m_ui.m_pcomboBox_TimeFormat, osd.timeFormat);
    if (Zelvio::CDeviceAbilityMgr().IsSupportSetOSDSize(m_state.DeviceType()))
        osd.osdOption = AsReadFields::TakenChoice(m_ui.m_pComboOSDFontSize, osd.osdOption);

    // Positions come from the boxes only while the picture runs; a stopped
    // preview keeps the stored ones.
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    const bool previewing = preview && preview->IsPreviewing();
    // Showing or hiding the boxes needs no running picture, unlike taking positions from them.
    if (preview) {
        preview->SetRectDisplay(kNameBox, osd.showName == 1);
        preview->SetRectDisplay(kDateBox, osd.showOsd == 1);
    }
    CTableView* table = m_ui.m_ptableWidgetString;
    CORLINK_SHOWSTRING_V30& texts = m_texts.Edited();
    // Bounded by the table as well, so a table that has not been filled yet leaves the lines as
    // they are.
    for (int i = 0; i < kTextRows && i < table->GetRowCount(); ++i) {
        auto& line = texts.line[i];
        // Worked out before show is updated further down, since it must describe where the box was
        // put when the line was last drawn.
        const QPoint placed = line.show == 1 ? Placed(line.x, line.y) : QPoint();
        const QString typed = table->GetText(i, 0);
        if (typed != RowText(texts, i)) {
            const QByteArray text = RecordView::Encode(typed, kTextBytes, RecordCodec::Device);
            // Zeroing first keeps the tail of a longer old text from staying behind a shorter one.
            // The copy relies on Encode returning no more than kTextBytes, and length counts these
            // bytes and not the characters.
            memset(line.text, 0, sizeof line.text);
            memcpy(line.text, text.constData(), size_t(text.size()));
            line.length = uint16_t(text.size());
        }
        const bool ticked = table->GetUserDefineData(i, 0, Qt::CheckStateRole).toInt() != Qt::Unchecked;
        line.show = AsReadFields::TakenFlag(line.show, ticked);
        if (line.length != 0 && previewing) {
            const QPoint at = preview->OSDPosition(i);
            // A box dragged to (50, 30) is stored as 100 and 60. One still at its placed point is
            // skipped, so a stored x of 101 is not rounded to 100.
            if (at != placed) {
                line.x = uint16_t(at.x() * 2);
                line.y = uint16_t(at.y() * 2);
            }
        } else if (line.length == 0 && m_texts.Loaded().line[i].length != 0) {
            // A deleted text leaves no position behind.
            line.x = line.y = 0;
            // Whether a text was deleted is judged against the loaded record, so a line that was
            // empty from the start keeps its stored position. Its preview box is emptied even when
            // the picture is stopped.
            if (preview) {
                preview->SetOSDText(i, QByteArray());
                preview->SetSelectedOSD(-1);
            }
        }
        if (preview)
            preview->SetRectDisplay(i, line.show == 1);
    }
    // Here showName is already the new state while namePlaced is the old place. A name just
    // switched on keeps its stored position as long as its box still lies at the origin.
    if (previewing && osd.showName == 1 && preview->OSDPosition(kNameBox) != namePlaced) {
        osd.nameX = uint16_t(preview->OSDPosition(kNameBox).x() * 2);
        osd.nameY = uint16_t(preview->OSDPosition(kNameBox).y() * 2);
    }
    if (previewing && osd.showOsd == 1 && preview->OSDPosition(kDateBox) != datePlaced) {
        osd.osdX = uint16_t(preview->OSDPosition(kDateBox).x() * 2);
        osd.osdY = uint16_t(preview->OSDPosition(kDateBox).y() * 2);
    }
    // Comes only after all positions were read, because the redraw moves every box to the origin
    // before placing it again.
    if (m_frame.GetCurrentDisplayDrawMode() == 1)
        DrawAreaOSD();
    if (!previewing)
        return;
    // The view lies over the edited record, so SetZone below changes it directly.
    RecordView zones = RecordView::Of(m_privacy.Edited());
    for (int k = 0; k < kZones; ++k) {
        const QRect area = preview->Area(k);
        // Compared in preview coordinates, so a zone that was not redrawn keeps its odd numbers.
        if (area != ZoneArea(zones, k))
            SetZone(zones, k, area);
    }
}

void CStreamDisplayPage::DrawAreaOSD()
{
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    if (!preview)
        return;
    // Every box is emptied and moved to the origin first, so nothing of an earlier camera stays in
    // a hidden one. Capture counts on the origin for items that are not shown.
    for (int box = 0; box < CStreamPreviewWnd::kOSDBoxes; ++box) {
        preview->SetOSDText(box, QByteArray());
        preview->SetOSDPosition(box, QPoint());
    }
    const CORLINK_SHOWSTRING_V30& texts = m_texts.Edited();
    for (int i = 0; i < kTextRows; ++i) {
        const auto& line = texts.line[i];
        if (line.show == 1) {
            preview->SetOSDPosition(i, Placed(line.x, line.y));
            // The preview gets the stored bytes and not decoded text. strnlen limits them when the
            // field is full and has no ending zero.
            preview->SetOSDText(i, QByteArray(line.text, int(strnlen(line.text, sizeof line.text))));
        }
        preview->SetRectDisplay(i, line.show == 1);
    }
    const _tagOSDParameters& osd = m_osd.Edited();
    if (osd.showName == 1) {
        preview->SetOSDText(kNameBox, QByteArray(osd.channelName, int(strnlen(osd.channelName, kKeptName))));
        preview->SetOSDPosition(kNameBox, Placed(osd.nameX, osd.nameY));
    }
    if (osd.showOsd == 1) {
        // The time box's text follows the clock; one byte marks it used.
        preview->SetOSDText(kDateBox, QByteArray(1, '\1'));
        preview->SetOSDPosition(kDateBox, Placed(osd.osdX, osd.osdY));
    }
    preview->SetRectDisplay(kNameBox, osd.showName == 1);
    preview->SetRectDisplay(kDateBox, osd.showOsd == 1);
    // Each redraw ends with the date box selected, whatever was selected before.
    preview->SetSelectedOSD(kDateBox);
}

void CStreamDisplayPage::ToPreview()
{
    // Privacy zones switched off are gone from the edited record at once;
    // zones the device keeps while they are off stay as read.
    _tagPrivacyParameters& privacy = m_privacy.Edited();
    // The stored flag stays at its old value until Capture takes the box, so the two tests
    // together pick out a switch-off not yet gathered. After Capture the flag is 0 and the zones
    // are left alone.
    if (!m_ui.m_pcheckBox_Tampering->isChecked() && privacy.enabled != 0)
        memset(privacy.areas, 0, sizeof privacy.areas);
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    if (!preview)
        return;
    preview->ClearAreas();
    const RecordView zones = RecordView::Of(privacy);
    // All four zones are set, unused ones too, because Capture reads back all four and compares
    // each with ZoneArea.
    for (int k = 0; k < kZones; ++k)
        preview->SetArea(k, ZoneArea(zones, k));
    DrawAreaOSD();
}

bool CStreamDisplayPage::CheckIsShowStringInfoChange() const
{
    const CORLINK_SHOWSTRING_V30& edited = m_texts.Edited();
    const CORLINK_SHOWSTRING_V30& read = m_texts.Loaded();
    for (int i = 0; i < kTextRows; ++i) {
        const auto& now = edited.line[i];
        const auto& was = read.line[i];
        if (now.show != was.show)
            return true;
        // A shown line is compared byte for byte. For a hidden one only length and text count, so
        // a different position alone is no change while show is 0.
        if (now.show != 0 ? memcmp(&now, &was, sizeof now) != 0
                          : now.length != was.length || memcmp(now.text, was.text, sizeof now.text) != 0)
            return true;
    }
    return false;
}

bool CStreamDisplayPage::Differs() const
{
    // The texts go through their own comparison, as comparing the whole record would count the
    // position of a hidden line as an edit.
    return m_osd.Differs() || m_privacy.Differs() || CheckIsShowStringInfoChange();
}

void CStreamDisplayPage::Restore()
{
    m_osd.CopyLoadedToEdited();
    m_texts.CopyLoadedToEdited();
    m_privacy.CopyLoadedToEdited();
}

_tagOSDParameters CStreamDisplayPage::Sent() const
{
    // Works on a copy, so the edited record keeps the longer name that the field shows.
    _tagOSDParameters sent = m_osd.Edited();
    // A name that fits goes as its bytes are, as read or as typed.
    if (strnlen(sent.channelName, kKeptName) <= kSentName)
        return sent;
    // A name of 33 bytes is decoded and encoded again with a limit of 32, instead of simply losing
    // its last byte.
    const QByteArray name = RecordView::Encode(
        RecordView::Of(m_osd.Edited()).Text(offsetof(_tagOSDParameters, channelName), kKeptName), kSentName,
        RecordCodec::Device);
    // The field is cleared first so that no byte of the longer name is left after the shortened
    // one.
    memset(sent.channelName, 0, sizeof sent.channelName);
    memcpy(sent.channelName, name.constData(), size_t(name.size()));
    return sent;
}

CStreamConfigPage::SaveRules CStreamDisplayPage::Rules() const
{
    return { CStreamConfig::CopyDisplay, Zelvio::tagOperationLog::ChannelOSDConfig, "OSD configuration",
             "Save failed! Failed Camera:" };
}

void CStreamDisplayPage::Save()
{
    StreamConfigTarget current;
    if (!m_frame.CurrentTarget(current))
        return;
    // The device burns the name in from its own code page: a letter it has
    // no code for would show as "?" while the save reports success. What the
    // device handed over goes back as it came, whatever it reads as.
    QLineEdit* name = m_ui.m_lineEdit_CameraName;
    // The checks read the widgets and run before Capture, so a refused save leaves the edited
    // records unchanged.
    if (name->text() != NameText(m_osd.Loaded()) && !qZelvio::DeviceCanStore(name->text())) {
        CToolTip::showText(CToolTip::AtField(name), qZelvio::DeviceCannotStoreMessage(), name);
        return;
    }
    // So would the text lines, which the device burns in the same way.
    CTableView* table = m_ui.m_ptableWidgetString;
    // The readable flag is part of the loop condition: texts that will not be written need no
    // check and cannot block the save.
    for (int i = 0; m_textsReadable && i < kTextRows && i < table->GetRowCount(); ++i) {
        const QString text = table->GetText(i, 0);
        if (text == RowText(m_texts.Loaded(), i) || qZelvio::DeviceCanStore(text))
            continue;
        const QModelIndex line = table->model()->index(i, 0);
        // Scrolls first, because visualRect gives the row's place in the viewport, and the message
        // has to appear at a row that is visible.
        table->scrollTo(line);
        CToolTip::showText(CToolTip::AtField(table->viewport(), table->visualRect(line)),
                           qZelvio::DeviceCannotStoreMessage(), table);
        return;
    }
    // All that is written below comes from the edited records, including the name that Sent
    // shortens.
    Capture();
    const Zelvio::CStreamCfgBusiness business;
    // The current camera always takes its edited name; the chosen ones
    // keep theirs.
    const _tagOSDParameters osd = Sent();
    const bool osdSaved = business.SetOSDParameters(current.userId, current.channel, &osd, false) >= 0;
    // An unreadable text record is never written, nor logged.
    const bool textsSaved =
        !m_textsReadable || business.SetShowString(current.userId, current.channel, &m_texts.Edited()) >= 0;
    // The three writes do not depend on one another. One refusal does not stop the rest, and each
    // record is committed and logged by its own result, so only the refused one goes on differing.
    const bool privacySaved = business.SetPrivacyParameters(current.userId, current.channel, &m_privacy.Edited()) >= 0;
    QString failed;
    // The camera is entered once, however many of its three records were refused.
    if (!osdSaved || !textsSaved || !privacySaved)
        m_frame.SetFailedStreamInfo(failed, current.camera);
    if (osdSaved) {
        // Commits the edited record and not the copy that was sent, so a name of 33 bytes stays
        // whole in the field and no longer counts as a change.
        m_osd.Commit();
        m_frame.SaveStreamConfigOperLog(current.camera, Zelvio::tagOperationLog::ChannelOSDConfig,
                                        Tr("OSD configuration"));
    }
    // textsSaved is also true when the texts were skipped as unreadable, so the flag is tested
    // again before committing and logging.
    if (textsSaved && m_textsReadable) {
        m_texts.Commit();
        m_frame.SaveStreamConfigOperLog(current.camera, Zelvio::tagOperationLog::ChannelTextDisplayConfig,
                                        Tr("Text Display configuration"));
    }
    if (privacySaved) {
        m_privacy.Commit();
        m_frame.SaveStreamConfigOperLog(current.camera, Zelvio::tagOperationLog::ChannelPrivacyZoneConfig,
                                        Tr("Privacy Zone configuration"));
    }
    // Copying goes ahead even when the current camera refused a record. The failed text is handed
    // on to it, so the report has to come last to name all the cameras entered.
    m_frame.CopyToChosen(CStreamConfig::CopyDisplay, *this, failed);
    m_frame.ReportSave(failed, Rules().failureText);
}

// Sends only the OSD record; text lines and privacy zones stay each camera's own. The last
// argument is true here and false in Save, which is how a chosen camera keeps its own name.
bool CStreamDisplayPage::CopyTo(const StreamConfigTarget& chosen)
{
    const _tagOSDParameters osd = Sent();
    return Zelvio::CStreamCfgBusiness().SetOSDParameters(chosen.userId, chosen.channel, &osd, true) >= 0;
}
