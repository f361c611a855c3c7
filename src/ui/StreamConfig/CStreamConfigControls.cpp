// The run-time set-up of the form: item lists with their codes, ranges,
// validators, tool tips, page descriptions and the controls that start
// disabled.
#include "CStreamConfig.h"

#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "Public/CComboBox.h"
#include "Public/CIntValidator.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Table/CTableView.h"
#include "Widget/CSlider.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <initializer_list>
#include <utility>

namespace {

using Items = std::initializer_list<std::pair<const char*, int>>;

// Translated items unless told otherwise, each with its code as user data.
void Fill(QComboBox* box, Items items, bool translate = true)
{
    box->clear();
    for (const auto& item : items)
        box->addItem(translate ? CStreamConfig::tr(item.first) : QString::fromLatin1(item.first), item.second);
}

void Disable(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(false);
}

// "Custom" without data, its text as tool tip, disabled until a page shows
// the schedule.
void Custom(CScheduleComBoBox* box)
{
    box->clear();
    box->addItem(CStreamConfig::tr("Custom"));
    box->setToolTip(box->currentText());
    box->setEnabled(false);
}

void OneColumn(CTableView* list)
{
    list->SetColumnCount(1);
    list->setHeaderHidden(true);
    list->setEnabled(false);
}

QString Paragraph(const QString& text, int margin)
{
    return QStringLiteral("<p style=\" margin-top:%1px; margin-bottom:%1px; margin-left:0px; margin-right:0px; "
                          "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:'Arial'; "
                          "font-size:13pt; font-weight:400; color:#467735;\">%2</span></p>")
        .arg(margin)
        .arg(text.toHtmlEscaped());
}

QString Document(const QString& paragraphs)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n<html><head><meta name=\"qrichtext\" "
                          "content=\"1\" /><style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style>"
                          "</head><body style=\" font-family:'Arial'; font-size:9pt; font-weight:400; "
                          "font-style:normal;\">\n")
        + paragraphs + QStringLiteral("</body></html>");
}

QString Description(const char* first, const char* second)
{
    QString paragraphs = Paragraph(CStreamConfig::tr(first), 0) + QLatin1Char('\n');
    if (second)
        paragraphs += Paragraph(CStreamConfig::tr(second), 6) + QLatin1Char('\n');
    return Document(paragraphs);
}

QString GreySize(const QString& size)
{
    return Document(QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                                   "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" "
                                   "color:#848484;\">%1</span></p>\n")
                        .arg(size));
}

}  // namespace

void CStreamConfig::InitialControls()
{
    Ui_CStreamConfigClass& ui = *m_pUi;
    for (QToolButton* button : { ui.btnPicture, ui.btnQuality, ui.btnShedule, ui.btnOSD, ui.btnMotion, ui.btnCover,
                                 ui.btnVideoLoss, ui.btnPTZ, ui.btnConnection, ui.btnPrivacy, ui.btnHostDevice })
        button->setToolTip(button->text());

    m_pPreview = new CStreamPreviewWnd(ui.m_pFrameView);

    for (QWidget* tool : std::initializer_list<QWidget*>{ ui.m_plabel_Sensitivity, ui.m_pSlider_Sensitivity,
                                                          ui.m_pbtnWhole, ui.m_pbtnDelete, ui.m_pbtnDeleteAll,
                                                          ui.m_pcomboBox_DrawMode })
        tool->hide();
    Fill(ui.m_pcomboBox_DrawMode, { { QT_TR_NOOP("Draw Privacy Zone"), 0 }, { QT_TR_NOOP("Draw OSD/Name/Text"), 1 } });

    for (CSlider* slider : { ui.m_pSlider_Brightness, ui.m_pSlider_Contrast, ui.m_pSlider_Saturation,
                             ui.m_pSlider_Hue }) {
        slider->setRange(1, 10);
        slider->SetShowToolTip(true);
    }

    Fill(ui.m_pcomboBox_InterfaceType, { { "VGA", 1 }, { "HDMI", 2 }, { "YPbPr", 3 }, { "HD-SDI", 4 }, { "OPT", 5 } },
         false);

    ui.label_98->setEnabled(false);
    Custom(ui.m_pcomboBox_RecordSchedule);
    Custom(ui.m_pSnapshotScheCmb);

    Disable({ ui.label_18, ui.label_32, ui.m_pcheckBox_DisplayWeek, ui.m_pcomboBox_DateFormat,
              ui.m_pcomboBox_TimeFormat });
    // English offers the three formats its dates are written in.
    if (m_iLanguage == 0)
        Fill(ui.m_pcomboBox_DateFormat, { { "YYYY-MM-DD", 0 }, { "MM-DD-YYYY", 1 }, { "DD-MM-YYYY", 4 } });
    else
        Fill(ui.m_pcomboBox_DateFormat, { { "YYYY-MM-DD", 0 }, { "MM-DD-YYYY", 1 }, { "YYYY MM DD", 2 },
                                          { "MM DD YYYY", 3 }, { "DD-MM-YYYY", 4 }, { "DD MM YYYY", 5 } });
    Fill(ui.m_pcomboBox_TimeFormat, { { QT_TR_NOOP("24 hour"), 0 }, { QT_TR_NOOP("12 hour"), 1 } });
    Fill(ui.m_pComboOSDFontSize, { { QT_TR_NOOP("small"), 0 }, { QT_TR_NOOP("middle"), 1 }, { QT_TR_NOOP("large"), 2 } });
    Fill(ui.m_pcomboBox_OSDAttrib, { { QT_TR_NOOP("Transparent,Flash"), 1 }, { QT_TR_NOOP("Transparent,not Flash"), 2 },
                                     { QT_TR_NOOP("Flash,not Transparent"), 3 },
                                     { QT_TR_NOOP("not Transparent, not Flash"), 4 } });
    for (int row = 0; row < ui.m_pcomboBox_OSDAttrib->count(); ++row)
        ui.m_pcomboBox_OSDAttrib->setItemData(row, ui.m_pcomboBox_OSDAttrib->itemText(row), Qt::ToolTipRole);
    ui.m_ptableWidgetString->setHeaderHidden(true);
    ui.m_ptableWidgetString->SetOpenMouseState(true);

    Disable({ ui.label_22, ui.label_74, ui.label_75, ui.m_pcheckBox_Motion_Audio, ui.m_pcheckBox_Motion_Email,
              ui.m_pcheckBox_Motion_Upcenter, ui.m_pPicToFtpMotionCheck, ui.m_pcheckBox_Motion_Monitor,
              ui.m_pcheckBox_Motion_Alarmout });
    Custom(ui.m_pcomboBox_MotionSchedule);
    OneColumn(ui.m_ptableWidget_Motion_Alarmout);
    OneColumn(ui.m_ptableWidget_Motion_Record);
    Disable({ ui.label_20, ui.label_72, ui.m_pcheckBox_Cover_Audio, ui.m_pcheckBox_Cover_Email,
              ui.m_pcheckBox_Cover_Upcenter, ui.m_pcheckBox_Cover_Monitor, ui.m_pcheckBox_Cover_Alarmout });
    Custom(ui.m_pcomboBox_CoverSchedule);
    OneColumn(ui.m_ptableWidget_Cover_Alarmout);
    Disable({ ui.label_23, ui.label_73, ui.m_pcheckBox_VideoLoss_Audio, ui.m_pcheckBox_VideoLoss_Email,
              ui.m_pcheckBox_VideoLoss_Upcenter, ui.m_pcheckBox_VideoLoss_Monitor, ui.m_pcheckBox_VideoLoss_Alarmout });
    Custom(ui.m_pcomboBox_VideoLossSchedule);
    OneColumn(ui.m_ptableWidget_VideoLoss_Alarmout);

    Fill(ui.m_pcomboBox_PTZ_bps, { { "50", 0 }, { "75", 1 }, { "110", 2 }, { "150", 3 }, { "300", 4 }, { "600", 5 },
                                   { "1200", 6 }, { "2400", 7 }, { "4800", 8 }, { "9600", 9 }, { "19200", 10 },
                                   { "38400", 11 }, { "57600", 12 }, { "76800", 13 }, { "115.2K", 14 } },
         false);
    Fill(ui.m_pcomboBox_PTZ_Databits, { { "5", 0 }, { "6", 1 }, { "7", 2 }, { "8", 3 } }, false);
    Fill(ui.m_pcomboBox_PTZ_Stopbits, { { "1", 0 }, { "2", 1 } }, false);
    Fill(ui.m_pcomboBox_PTZ_Parity, { { QT_TR_NOOP("None"), 0 }, { QT_TR_NOOP("Odd"), 1 }, { QT_TR_NOOP("Even"), 2 } });
    Fill(ui.m_pcomboBox_PTZ_Flowcontrol,
         { { QT_TR_NOOP("None"), 0 }, { QT_TR_NOOP("Software"), 1 }, { QT_TR_NOOP("Hardware"), 2 } });
    m_pPTZAddressValidator = new CIntValidator(0, 255, this);
    ui.m_plineEdit_PTZ_Address->setValidator(m_pPTZAddressValidator);
    ui.m_plineEdit_PTZ_Address->setToolTip(tr("PTZ address ranges from 0 to 255."));

    // The Connection page's protocols are its own; the stream types are fixed.
    Fill(ui.m_pcomboBox_Connection_Stream, { { QT_TR_NOOP("Main Stream"), 0 }, { QT_TR_NOOP("Sub Stream"), 1 } });

    const std::pair<QLabel*, std::pair<const char*, const char*>> descriptions[] = {
        { ui.m_pPictureSettingsInfoLabel,
          { QT_TR_NOOP("Configure video parameters "),
            QT_TR_NOOP("(e.g., brightness, hue, contrast, saturation, etc.).") } },
        { ui.m_pQualityInfoLabel,
          { QT_TR_NOOP("Configure image quality, resolution and other parameters for the video."), nullptr } },
        { ui.m_pScheduleInfoLabel, { QT_TR_NOOP("Configure record schedule."), nullptr } },
        { ui.m_pDisplayInfoLabel,
          { QT_TR_NOOP("Configure display parameters, including OSD, privacy mask, etc."), nullptr } },
        { ui.m_pMotionInfoLabel,
          { QT_TR_NOOP("Configure motion detection parameters "),
            QT_TR_NOOP("(e.g., arming schedule, alarm triggered actions, detecting area, etc.).") } },
        { ui.m_pTamperingInfoLabel,
          { QT_TR_NOOP("Configure video tampering parameters "),
            QT_TR_NOOP("(e.g., arming schedule, alarm triggered actions, detecting area, etc.).") } },
        { ui.m_pVideoLossInfoLabel,
          { QT_TR_NOOP("Configure video loss detection parameters "),
            QT_TR_NOOP("(e.g., arming time, alarm triggered actions, etc.).") } },
        { ui.m_pPtzInfoLabel,
          { QT_TR_NOOP("Configure PTZ parameters (e.g., baud rate, protocol, PTZ address, etc.)."), nullptr } },
        { ui.m_pConnectInfoLabel,
          { QT_TR_NOOP("Configure connection parameters "),
            QT_TR_NOOP("(e.g., protocol, stream type, enable/disable stream media server, etc.).") } },
    };
    for (const auto& description : descriptions)
        description.first->setText(Description(description.second.first, description.second.second));
    ui.m_label_Mainstream->setText(GreySize(QStringLiteral("53GB")));
    ui.m_label_Substream->setText(GreySize(QStringLiteral("27GB")));
}
