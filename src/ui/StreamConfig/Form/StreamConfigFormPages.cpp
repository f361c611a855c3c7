// The Picture, Quality, Schedule and Display pages of the form.
#include "Ui_CStreamConfigClass.h"

#include "StreamConfigFormLook.h"

#include "Public/CComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"
#include "Widget/CRankButton.h"
#include "Widget/CSlider.h"
#include "Widget/CTextWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>
#include <QToolButton>

#include <type_traits>

using namespace StreamConfigFormLook;

namespace {

// Adjacent literals join into one style sheet, which PictureSlider applies. The handle's negative
// margin makes it stand out 4 px above and below the 4 px groove, so it covers 4 + 4 + 4 = 12 px.
// Change the groove's height and the margin together, or the handle no longer keeps its
// proportions.
const char* const kSliderLook =
    "QSlider::groove:horizontal{height: 4px; border-left: 2px solid #999999; border-radius: 2px;"
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, stop:1 white);}"
    "QSlider::handle:horizontal{width: 9px; margin: -4px 0; border: 1px solid #A4A4A4; border-radius: 5px;"
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 grey);}";

// The member comes in by reference and Make sets it, so the caller's field points to the new
// button once this returns. The up flag does nothing but choose the icon: true takes enlarge.png,
// false decrease.png. No click is connected here.
QToolButton* StepButton(QToolButton*& member, QWidget* parent, const char* name, bool up, bool enabled = false)
{
    auto* button = Make<QToolButton>(member, parent, name);
    button->setIcon(QIcon(up ? QStringLiteral(":/images/eMap/OperateButton/enlarge.png")
                             : QStringLiteral(":/images/eMap/OperateButton/decrease.png")));
    button->setIconSize(QSize(6, 16));
    // A border set by style sheet replaces the native tool button frame, so the button shows as
    // its bare icon.
    button->setStyleSheet(QStringLiteral("border: transparent;"));
    button->setEnabled(enabled);
    return button;
}

// Builds a horizontal slider without a range or value; whoever fills the page has to set these
// before the position means anything.
CSlider* PictureSlider(CSlider*& member, QWidget* parent, const char* name)
{
    auto* slider = Make<CSlider>(member, parent, name);
    slider->setOrientation(Qt::Horizontal);
    // The 160 equals the default width of Field, so on the Picture page the sliders line up with
    // the mode box in the same grid column until that box needs more room for its items.
    FixSize(slider, 160, 30);
    slider->setStyleSheet(QString::fromLatin1(kSliderLook));
    return slider;
}

// Box is deduced from the member, so the one helper serves CComboBox, CScheduleComBoBox, QComboBox
// and QLineEdit. std::is_base_of_v needs the complete class, and the form's header has just
// forward declarations, so the header of each type passed here must be included above. For a
// QLineEdit the branch is dropped at compile time and FollowItems is not called.
template <typename Box> Box* Field(Box*& member, QWidget* parent, const char* name, int width = 160)
{
    auto* box = Make<Box>(member, parent, name);
    // This is a lower bound and not a fixed size: the layout may still make the field wider.
    box->setMinimumWidth(width);
    // The device's items come later; the widest one widens the box, and a
    // crowded row may not squeeze it below that.
    if constexpr (std::is_base_of_v<QComboBox, Box>)
        CTextWidth::FollowItems(box);
    return box;
}

// A stream combo box with its "Advanced" button in one cell.
QHBoxLayout* StreamCell(Ui_CStreamConfigClass& ui, QWidget* page, CComboBox*& box, const char* boxName,
                        CPushButton*& button, const char* buttonName)
{
    // The layout starts without a parent and gets its owner when the caller passes it to
    // addLayout, so a caller must not drop the result. The box and the button are children of the
    // page from the start, since a layout never owns widgets as a parent.
    auto* cell = new QHBoxLayout();
    cell->addWidget(Field(box, page, boxName));
    cell->addWidget(NewButton(ui, button, page, buttonName, "Advanced", 140, 24));
    return cell;
}

// Makes an output label of one size, so a changing text does not move the rows around it.
QLabel* SizeLabel(QLabel*& member, QWidget* parent, const char* name)
{
    auto* label = Make<QLabel>(member, parent, name);
    FixSize(label, 160, 24);
    // With the format fixed to rich text, Qt does not guess from the content: each text is read as
    // markup, and a literal "<" or "&" in it has to be escaped by the code that sets it.
    label->setTextFormat(Qt::RichText);
    return label;
}

// Used for the main, sub and event quality rows, so that the three controls keep the same look and
// minimum size.
CRankButton* Rank(CRankButton*& member, QWidget* parent, const char* name)
{
    auto* rank = Make<CRankButton>(member, parent, name);
    rank->setFrameShape(QFrame::StyledPanel);
    // Wider where the font needs it for its three texts.
    rank->setMinimumWidth(160);
    // Only the width can grow with the font; the height stays at 26 px.
    rank->setFixedHeight(26);
    return rank;
}

}  // namespace

// Fills the page from top to bottom: the mode box, six slider rows built from a table, the Default
// button, the bottom part and the Advanced button. To add a slider, add its members to the class
// and one entry to the table; the loop finds its grid row.
void Ui_CStreamConfigClass::SetupPicturePage()
{
    QFormLayout* form = NewPage(stackedWidget, pagePicture, "pagePicture", m_pPictureSettingsInfoLabel,
                                "m_pPictureSettingsInfoLabel");
    // NewPage sets pagePicture, which is null before that call, so this copy has to come after it.
    // The other page methods follow the same order.
    QWidget* page = pagePicture;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Picture");
    grid->addWidget(NewLabel(*this, m_pVideoEffectModeLabel, page, "m_pVideoEffectModeLabel", "Mode:", 130), 0, 0);
    grid->addWidget(Field(m_pVideoEffectModeCmb, page, "m_pVideoEffectModeCmb"), 0, 2);
    // One slider row as data. The widget fields are pointers to the class's pointer members and
    // not copies of them: the members are still null when the table is built, and the loop has to
    // write the new widgets into them. *r.slider is thus the member itself, as the CSlider*& that
    // PictureSlider takes.
    struct Row {
        QLabel** label;
        const char* labelName;
        const char* text;
        QToolButton** down;
        const char* downName;
        CSlider** slider;
        const char* sliderName;
        QToolButton** up;
        const char* upName;
    };
    // The order of the entries is the order on the page. Each name string repeats its member's
    // name, which becomes the object name; connectSlotsByName and style sheets look widgets up by
    // it, so member and string must be renamed together.
    const Row rows[] = {
        { &m_pBrightnessLabel, "m_pBrightnessLabel", "Brightness:", &btnBrightDecrease, "btnBrightDecrease",
          &m_pSlider_Brightness, "m_pSlider_Brightness", &btnBrightEnlarge, "btnBrightEnlarge" },
        { &m_pContrastLabel, "m_pContrastLabel", "Contrast:", &btnContrastDecrease, "btnContrastDecrease",
          &m_pSlider_Contrast, "m_pSlider_Contrast", &btnContrastEnlarge, "btnContrastEnlarge" },
        { &m_pSaturationLabel, "m_pSaturationLabel", "Saturation:", &btnSaturationDecrease,
          "btnSaturationDecrease", &m_pSlider_Saturation, "m_pSlider_Saturation", &btnSaturationEnlarge,
          "btnSaturationEnlarge" },
        { &m_pHueLabel, "m_pHueLabel", "Hue:", &btnHueDecrease, "btnHueDecrease", &m_pSlider_Hue, "m_pSlider_Hue",
          &btnHueEnlarge, "btnHueEnlarge" },
        { &m_pSharpnessLabel, "m_pSharpnessLabel", "Sharpness:", &m_pbtnSharpnessDecrease,
          "m_pbtnSharpnessDecrease", &m_pSlider_Sharpness, "m_pSlider_Sharpness", &m_pbtnSharpnessEnlarge,
          "m_pbtnSharpnessEnlarge" },
        { &m_pNoiseLabel, "m_pNoiseLabel", "Noise Reduction:", &m_pbtnNoiseDecrease, "m_pbtnNoiseDecrease",
          &m_pSlider_Noisa, "m_pSlider_Noisa", &m_pbtnNoiseEnlarge, "m_pbtnNoiseEnlarge" },
    };
    // Row 0 is taken by the mode box, so the entry with index i lands in row i + 1: Brightness (0)
    // in row 1, Noise Reduction (5) in row 6.
    int row = 1;
    for (const Row& r : rows) {
        grid->addWidget(NewLabel(*this, *r.label, page, r.labelName, r.text, 130), row, 0);
        // All step buttons start disabled; none of them is ever used.
        grid->addWidget(StepButton(*r.down, page, r.downName, false), row, 1);
        // Column 2 is shared with the mode box; the step buttons stand on both sides of it in
        // columns 1 and 3.
        grid->addWidget(PictureSlider(*r.slider, page, r.sliderName), row, 2);
        grid->addWidget(StepButton(*r.up, page, r.upName, true), row, 3);
        ++row;
    }
    // Column 4 holds no widget. As the one column with a stretch it takes the spare width, which
    // keeps the columns 0 to 3 together at the left.
    grid->setColumnStretch(4, 1);
    // The stretch comes before the button and pushes it to the right edge; in the Advanced row
    // below it comes after the button, which therefore stays at the left.
    auto* defaults = new QHBoxLayout();
    defaults->addStretch();
    defaults->addWidget(NewButton(*this, m_pbtnPictureDefault, page, "m_pbtnPictureDefault", "Default", 90, 24));
    // rowCount() is one past the last row, so this appends: with 3 rows present the new one gets
    // index 3. It is read again for each append, because every added row changes it.
    form->setLayout(form->rowCount(), QFormLayout::SpanningRole, defaults);
    // The two button arguments are null because this page has neither a copy nor a save button at
    // the bottom.
    AddBottom(form, page, frame_10, "frame_10", 452, nullptr, nullptr);
    // Appended after AddBottom has run, so this row comes below the rows the form holds by then.
    auto* advanced = new QHBoxLayout();
    advanced->addWidget(NewButton(*this, m_pBtnCCDParam, page, "m_pBtnCCDParam", "Advanced", 140, 24));
    advanced->addStretch();
    form->setLayout(form->rowCount(), QFormLayout::SpanningRole, advanced);
}

// Builds a two-column grid, captions in column 0 and controls in column 1, with the parts main,
// sub, event and audio. The row numbers are written out, and 1, 7 and 11 are left empty, so a new
// row needs a free number or a shift of those after it.
void Ui_CStreamConfigClass::SetupQualityPage()
{
    QFormLayout* form = NewPage(stackedWidget, pageQuality, "pageQuality", m_pQualityInfoLabel, "m_pQualityInfoLabel");
    QWidget* page = pageQuality;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Quality");
    grid->addWidget(NewLabel(*this, m_plabelCamInfo_3, page, "m_plabelCamInfo_3", "Video elements:", 130), 0, 0);
    // A dynamic property, which a style sheet can match with a selector such as
    // [sectionCaption="true"]. The compiler does not check the name, so the same spelling is
    // needed wherever it is set or read.
    m_plabelCamInfo_3->setProperty("sectionCaption", true);
    grid->addWidget(NewLine(frame_13, page, "frame_13"), 0, 1);
    grid->addWidget(NewLabel(*this, m_plabelCamInfo, page, "m_plabelCamInfo", "Camera Information:", 130), 2, 0);
    // No source text is passed, since this label shows information about the camera and not a
    // fixed caption.
    grid->addWidget(NewLabel(*this, m_labelCameraInfo, page, "m_labelCameraInfo", nullptr), 2, 1);
    grid->addWidget(NewLabel(*this, m_plabelInterfaceType, page, "m_plabelInterfaceType", "Interface Type:", 130),
                    3, 0);
    // Column 1 also holds the stream cells, at least a 160 px box beside an Advanced button.
    // Without the alignment this box would be stretched to that width; with it the box keeps its
    // own size at the left.
    grid->addWidget(Field(m_pcomboBox_InterfaceType, page, "m_pcomboBox_InterfaceType"), 3, 1, Qt::AlignLeft);
    grid->addWidget(NewLabel(*this, label_10, page, "label_10", "Main Image Quality:", 130), 4, 0);
    grid->addWidget(Rank(m_pRankBtnMain, page, "m_pRankBtnMain"), 4, 1);
    grid->addWidget(NewLabel(*this, label_9, page, "label_9", "Main Stream(Normal):", 130), 5, 0);
    // The call fills both members, the box and the button, before the cell goes into the grid.
    grid->addLayout(StreamCell(*this, page, m_pcomboBox_Mainstream, "m_pcomboBox_Mainstream",
                               m_pBtnAdvMainStreamCfg, "m_pBtnAdvMainStreamCfg"), 5, 1);
    grid->addWidget(NewLabel(*this, label_14, page, "label_14", "File Size Per Day:", 130), 6, 0);
    grid->addWidget(SizeLabel(m_label_Mainstream, page, "m_label_Mainstream"), 6, 1);
    grid->addWidget(NewLabel(*this, label_12, page, "label_12", "Sub Image Quality:", 130), 8, 0);
    grid->addWidget(Rank(m_pRankBtnSub, page, "m_pRankBtnSub"), 8, 1);
    grid->addWidget(NewLabel(*this, label_8, page, "label_8", "Sub Stream:", 130), 9, 0);
    grid->addLayout(StreamCell(*this, page, m_pcomboBox_Substream, "m_pcomboBox_Substream", m_pBtnAdvSubStreamCfg,
                               "m_pBtnAdvSubStreamCfg"), 9, 1);
    grid->addWidget(NewLabel(*this, label_13, page, "label_13", "File Size Per Day:", 130), 10, 0);
    grid->addWidget(SizeLabel(m_label_Substream, page, "m_label_Substream"), 10, 1);
    // The last two numbers are the row and column span: the check box takes one row and both
    // columns.
    grid->addWidget(NewCheck(*this, m_pEventCheckBox, page, "m_pEventCheckBox", "Enable event param"), 12, 0, 1, 2);
    grid->addWidget(NewLabel(*this, label_17, page, "label_17", "Event Image Quality:", 130), 13, 0);
    grid->addWidget(Rank(m_pRankBtnEvent, page, "m_pRankBtnEvent"), 13, 1);
    grid->addWidget(NewLabel(*this, label_2, page, "label_2", "Main Stream(Event):", 130), 14, 0);
    grid->addLayout(StreamCell(*this, page, m_pcomboBox_Eventstream, "m_pcomboBox_Eventstream",
                               m_pBtnAdvEventStreamCfg, "m_pBtnAdvEventStreamCfg"), 14, 1);
    grid->addWidget(NewLabel(*this, label_15, page, "label_15", "File Size Per Day:", 130), 15, 0);
    grid->addWidget(SizeLabel(m_label_Eventstream, page, "m_label_Eventstream"), 15, 1);
    // setupUi connects these same seven widgets to the check box's toggled signal, which is sent
    // on a change and not for the first state. They are therefore disabled here to match an
    // unchecked box. A widget added to one of the two lists belongs in the other too. The list
    // type is spelled out because the elements have different pointer types.
    for (QWidget* event : std::initializer_list<QWidget*>{ label_17, m_pRankBtnEvent, label_2,
                                                           m_pcomboBox_Eventstream, m_pBtnAdvEventStreamCfg,
                                                           label_15, m_label_Eventstream })
        event->setEnabled(false);
    grid->addWidget(NewLabel(*this, m_plabelCamInfo_4, page, "m_plabelCamInfo_4", "Audio elements:", 130), 16, 0);
    m_plabelCamInfo_4->setProperty("sectionCaption", true);
    grid->addWidget(NewLine(frame_17, page, "frame_17"), 16, 1);
    grid->addWidget(NewLabel(*this, m_plabel_AudioEncType, page, "m_plabel_AudioEncType", "Audio Encode Type:", 145),
                    17, 0);
    grid->addWidget(Field(m_pcomboBox_AudioEncType, page, "m_pcomboBox_AudioEncType"), 17, 1, Qt::AlignLeft);
    grid->addWidget(NewLabel(*this, m_plabel_AudioInputType, page, "m_plabel_AudioInputType", "Audio Input Type:",
                             145), 18, 0);
    grid->addWidget(Field(m_pcomboBox_AudioInputType, page, "m_pcomboBox_AudioInputType"), 18, 1, Qt::AlignLeft);
    // The copy button goes first and the save button second. C++ does not fix which argument is
    // evaluated first, so nothing may depend on the order in which the two are created.
    AddBottom(form, page, frame_9, "frame_9", 452,
              NewButton(*this, m_pbtnQalityCopy, page, "m_pbtnQalityCopy", "Copy to ...", 120, 24),
              NewButton(*this, m_pbtnQalitySave, page, "m_pbtnQalitySave", "Save", 90, 24));
}

// Builds three parts in one grid, DVR recording, NVR and snapshot. The NVR part offers a name
// label and a management button but no schedule box of its own.
void Ui_CStreamConfigClass::SetupSchedulePage()
{
    QFormLayout* form
        = NewPage(stackedWidget, pageSchedule, "pageSchedule", m_pScheduleInfoLabel, "m_pScheduleInfoLabel");
    QWidget* page = pageSchedule;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Schedule");
    grid->addWidget(NewLabel(*this, label_7, page, "label_7", "Record", 120), 0, 0);
    // Spans columns 1 and 2, so the line runs through the stretched last column to the right edge
    // of the grid.
    grid->addWidget(NewLine(frame_12, page, "frame_12"), 0, 1, 1, 2);
    grid->addWidget(NewCheck(*this, m_pcheckBox_DVR, page, "m_pcheckBox_DVR", "Use DVR"), 1, 0, 1, 3);
    grid->addWidget(NewLabel(*this, label_98, page, "label_98", "Record schedule:", 120), 2, 0);
    grid->addWidget(Field(m_pcomboBox_RecordSchedule, page, "m_pcomboBox_RecordSchedule"), 2, 1);
    grid->addWidget(NewButton(*this, m_pBtnAdvanced, page, "m_pBtnAdvanced", "Advanced", 140), 3, 1);
    // Row 4 has no widget and would collapse; the minimum height makes it a 12 px gap between the
    // parts. Row 8 below does the same.
    grid->setRowMinimumHeight(4, 12);
    grid->addWidget(NewLabel(*this, label_UseNVR, page, "label_UseNVR", "Use NVR"), 5, 0, 1, 3);
    // Created without a source text: the NVR's name is data and not a caption.
    grid->addWidget(NewLabel(*this, label_NVRName, page, "label_NVRName", nullptr), 7, 0);
    grid->addWidget(NewButton(*this, m_pBtnNVRMgt, page, "m_pBtnNVRMgt", "NVR Management", 170), 7, 1);
    grid->setRowMinimumHeight(8, 12);
    grid->addWidget(NewCheck(*this, m_pChkBoxSnapshot, page, "m_pChkBoxSnapshot", "Snapshot"), 9, 0);
    m_pChkBoxSnapshot->setFixedHeight(24);
    // Spans rows 9 and 10 and columns 1 and 2, so the line stands beside both the check box and
    // the label captioned "Snapshot". If one of the two is hidden, it still stands beside the
    // other.
    grid->addWidget(NewLine(m_pSnapshotFrame, page, "m_pSnapshotFrame"), 9, 1, 2, 2);
    grid->addWidget(NewLabel(*this, m_pSnapshotLabel, page, "m_pSnapshotLabel", "Snapshot"), 10, 0);
    m_pSnapshotLabel->setFixedHeight(24);
    grid->addWidget(NewLabel(*this, m_pSnapshotScheLabel, page, "m_pSnapshotScheLabel", "Snapshot schedule:", 120),
                    11, 0);
    grid->addWidget(Field(m_pSnapshotScheCmb, page, "m_pSnapshotScheCmb"), 11, 1);
    grid->addWidget(NewButton(*this, m_pShapshotAdvBtn, page, "m_pShapshotAdvBtn", "Advanced", 140), 12, 1);
    grid->setColumnStretch(2, 1);
    AddBottom(form, page, frame_8, "frame_8", 490,
              NewButton(*this, m_pbtnScheduleCopy, page, "m_pbtnScheduleCopy", "Copy to ...", 120, 24),
              NewButton(*this, m_pbtnScheduleSave, page, "m_pbtnScheduleSave", "Save", 90, 24));
}

// Puts the name, date, week and OSD settings into a grid, then appends the privacy check box, the
// text table and the bottom part as full-width rows of the form. Their order on the page follows
// the order of these appends.
void Ui_CStreamConfigClass::SetupDisplayPage()
{
    QFormLayout* form = NewPage(stackedWidget, pageDisplay, "pageDisplay", m_pDisplayInfoLabel, "m_pDisplayInfoLabel");
    QWidget* page = pageDisplay;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Display");
    grid->addWidget(NewCheck(*this, m_pcheckBox_DisplayName, page, "m_pcheckBox_DisplayName", "Display Camera Name"),
                    0, 0, 1, 2);
    grid->addWidget(NewLabel(*this, label_3, page, "label_3", "Camera Name:", 130), 1, 0);
    // The one Field call in this file that makes a line edit, so its width does not follow any
    // items.
    grid->addWidget(Field(m_lineEdit_CameraName, page, "m_lineEdit_CameraName"), 1, 1);
    m_lineEdit_CameraName->setFixedHeight(24);
    grid->addWidget(NewCheck(*this, m_pcheckBox_DisplayDate, page, "m_pcheckBox_DisplayDate", "Display Date"), 2, 0,
                    1, 2);
    grid->addWidget(NewLabel(*this, label_18, page, "label_18", "Date Format:", 130), 3, 0);
    grid->addWidget(Field(m_pcomboBox_DateFormat, page, "m_pcomboBox_DateFormat"), 3, 1);
    grid->addWidget(NewLabel(*this, label_32, page, "label_32", "Time Format:", 130), 4, 0);
    grid->addWidget(Field(m_pcomboBox_TimeFormat, page, "m_pcomboBox_TimeFormat"), 4, 1);
    grid->addWidget(NewCheck(*this, m_pcheckBox_DisplayWeek, page, "m_pcheckBox_DisplayWeek", "Display Week"), 5, 0,
                    1, 2);
    grid->addWidget(NewLabel(*this, m_plabel_OSDAttrib, page, "m_plabel_OSDAttrib", "OSD Attribute", 130), 6, 0);
    // This member is a plain QComboBox. std::is_base_of_v also holds for a class and itself, so
    // this box follows its items like the others.
    grid->addWidget(Field(m_pcomboBox_OSDAttrib, page, "m_pcomboBox_OSDAttrib"), 6, 1);
    grid->addWidget(NewLabel(*this, m_plabelOSDFontSize, page, "m_plabelOSDFontSize", "OSD Font Size:", 130), 7, 0);
    grid->addWidget(Field(m_pComboOSDFontSize, page, "m_pComboOSDFontSize"), 7, 1);
    // The copy button sits in the grid below the OSD settings, which is why AddBottom gets null in
    // its place at the end.
    grid->addWidget(NewButton(*this, m_pbtnDisplayCopy, page, "m_pbtnDisplayCopy", "Copy to ...", 120, 24), 8, 0);
    grid->setColumnStretch(2, 1);
    // The member's name says Tampering, but the caption is for privacy zones; the page button
    // captioned "Tampering" is btnCover.
    form->setWidget(form->rowCount(), QFormLayout::SpanningRole,
                    NewCheck(*this, m_pcheckBox_Tampering, page, "m_pcheckBox_Tampering", "Enable Privacy Zones"));
    form->setWidget(form->rowCount(), QFormLayout::SpanningRole,
                    NewLabel(*this, label_34, page, "label_34", "Text display:"));
    auto* texts = Make<CTableView>(m_ptableWidgetString, page, "m_ptableWidgetString");
    // The table's size does not depend on the number of its texts.
    FixSize(texts, 366, 215);
    form->setWidget(form->rowCount(), QFormLayout::SpanningRole, texts);
    AddBottom(form, page, frame_4, "frame_4", 452, nullptr,
              NewButton(*this, m_pbtnDisplaySave, page, "m_pbtnDisplaySave", "Save", 90, 24));
}
