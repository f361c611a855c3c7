// The Motion, Tampering, Video Loss, PTZ and Connection pages of the form.
#include "Ui_CStreamConfigClass.h"

#include "StreamConfigFormLook.h"

#include "Public/CComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>

using namespace StreamConfigFormLook;

namespace {

CTableView* OutputList(CTableView*& member, QWidget* parent, const char* name, int width)
{
    auto* list = Make<CTableView>(member, parent, name);
    FixSize(list, width, 260);
    return list;
}

template <typename Box> Box* Field(Box*& member, QWidget* parent, const char* name)
{
    auto* box = Make<Box>(member, parent, name);
    box->setMinimumWidth(160);
    return box;
}

}  // namespace

void Ui_CStreamConfigClass::SetupMotionPage()
{
    QFormLayout* form = NewPage(stackedWidget, pageMotion, "pageMotion", m_pMotionInfoLabel, "m_pMotionInfoLabel");
    QWidget* page = pageMotion;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Motion");
    QGridLayout* actions = AddAlarmRows(
        *this, page, grid,
        { &m_pcheckBox_Motion, "m_pcheckBox_Motion", "Enable Motion Detection", &label_22, "label_22",
          &m_pcomboBox_MotionSchedule, "m_pcomboBox_MotionSchedule", &label_74, "label_74", &frame_15, "frame_15",
          &m_pcheckBox_Motion_Audio, "m_pcheckBox_Motion_Audio", &m_pcheckBox_Motion_Email,
          "m_pcheckBox_Motion_Email", &m_pcheckBox_Motion_Upcenter, "m_pcheckBox_Motion_Upcenter",
          &m_pcheckBox_Motion_Monitor, "m_pcheckBox_Motion_Monitor" });
    actions->addWidget(NewCheck(*this, m_pPicToFtpMotionCheck, page, "m_pPicToFtpMotionCheck",
                                "Upload Picture To FTP"), 2, 0);
    auto* lists = new QGridLayout();
    lists->addWidget(NewCheck(*this, m_pcheckBox_Motion_Alarmout, page, "m_pcheckBox_Motion_Alarmout",
                              "Trigger Alarm Output"), 0, 0);
    lists->addWidget(NewLabel(*this, label_75, page, "label_75", "Trigger Recording"), 0, 1);
    lists->addWidget(OutputList(m_ptableWidget_Motion_Alarmout, page, "m_ptableWidget_Motion_Alarmout", 180), 1, 0);
    lists->addWidget(OutputList(m_ptableWidget_Motion_Record, page, "m_ptableWidget_Motion_Record", 180), 1, 1);
    grid->addLayout(lists, 6, 0, 1, 2);
    AddBottom(form, page, frame_6, "frame_6", 522, nullptr,
              NewButton(*this, m_pbtnMotionSave, page, "m_pbtnMotionSave", "Save", 90, 24));
}

void Ui_CStreamConfigClass::SetupCoverPage()
{
    QFormLayout* form = NewPage(stackedWidget, pageCover, "pageCover", m_pTamperingInfoLabel, "m_pTamperingInfoLabel");
    QWidget* page = pageCover;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Cover");
    AddAlarmRows(*this, page, grid,
                 { &m_pcheckBox_Cover, "m_pcheckBox_Cover", "Enable Tampering Detection", &label_20, "label_20",
                   &m_pcomboBox_CoverSchedule, "m_pcomboBox_CoverSchedule", &label_72, "label_72", &frame_14,
                   "frame_14", &m_pcheckBox_Cover_Audio, "m_pcheckBox_Cover_Audio", &m_pcheckBox_Cover_Email,
                   "m_pcheckBox_Cover_Email", &m_pcheckBox_Cover_Upcenter, "m_pcheckBox_Cover_Upcenter",
                   &m_pcheckBox_Cover_Monitor, "m_pcheckBox_Cover_Monitor" });
    grid->addWidget(NewCheck(*this, m_pcheckBox_Cover_Alarmout, page, "m_pcheckBox_Cover_Alarmout",
                             "Trigger Alarm Output"), 6, 0, 1, 2);
    grid->addWidget(OutputList(m_ptableWidget_Cover_Alarmout, page, "m_ptableWidget_Cover_Alarmout", 366), 7, 0, 1, 2);
    AddBottom(form, page, frame_5, "frame_5", 522, nullptr,
              NewButton(*this, m_pbtnCoverSave, page, "m_pbtnCoverSave", "Save", 90, 24));
}

void Ui_CStreamConfigClass::SetupVideoLossPage()
{
    // The one page with no bottom margin of its own.
    QFormLayout* form = NewPage(stackedWidget, pageVideoLoss, "pageVideoLoss", m_pVideoLossInfoLabel, "m_pVideoLossInfoLabel", 20);
    QWidget* page = pageVideoLoss;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_VideoLoss");
    AddAlarmRows(*this, page, grid,
                 { &m_pcheckBox_VideoLoss, "m_pcheckBox_VideoLoss", "Enable Video Loss Detection", &label_23,
                   "label_23", &m_pcomboBox_VideoLossSchedule, "m_pcomboBox_VideoLossSchedule", &label_73,
                   "label_73", &frame_3, "frame_3", &m_pcheckBox_VideoLoss_Audio, "m_pcheckBox_VideoLoss_Audio",
                   &m_pcheckBox_VideoLoss_Email, "m_pcheckBox_VideoLoss_Email", &m_pcheckBox_VideoLoss_Upcenter,
                   "m_pcheckBox_VideoLoss_Upcenter", &m_pcheckBox_VideoLoss_Monitor,
                   "m_pcheckBox_VideoLoss_Monitor" });
    grid->addWidget(NewCheck(*this, m_pcheckBox_VideoLoss_Alarmout, page, "m_pcheckBox_VideoLoss_Alarmout",
                             "Trigger Alarm Output"), 6, 0, 1, 2);
    grid->addWidget(OutputList(m_ptableWidget_VideoLoss_Alarmout, page, "m_ptableWidget_VideoLoss_Alarmout", 366),
                    7, 0, 1, 2);
    AddBottom(form, page, frame_16, "frame_16", 522, nullptr,
              NewButton(*this, m_pbtnVideoLossSave, page, "m_pbtnVideoLossSave", "Save", 90, 24));
}

void Ui_CStreamConfigClass::SetupPTZPage()
{
    QFormLayout* form = NewPage(stackedWidget, pagePTZ, "pagePTZ", m_pPtzInfoLabel, "m_pPtzInfoLabel");
    QWidget* page = pagePTZ;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_PTZ");
    grid->addWidget(NewLabel(*this, label_231, page, "label_231", "Bits per Second:", 130), 0, 0);
    grid->addWidget(Field(m_pcomboBox_PTZ_bps, page, "m_pcomboBox_PTZ_bps"), 0, 1);
    grid->addWidget(NewLabel(*this, label_232, page, "label_232", "Date Bits:", 130), 1, 0);
    grid->addWidget(Field(m_pcomboBox_PTZ_Databits, page, "m_pcomboBox_PTZ_Databits"), 1, 1);
    grid->addWidget(NewLabel(*this, label_233, page, "label_233", "Stop Bits:", 130), 2, 0);
    grid->addWidget(Field(m_pcomboBox_PTZ_Stopbits, page, "m_pcomboBox_PTZ_Stopbits"), 2, 1);
    grid->addWidget(NewLabel(*this, label_234, page, "label_234", "Parity:", 130), 3, 0);
    grid->addWidget(Field(m_pcomboBox_PTZ_Parity, page, "m_pcomboBox_PTZ_Parity"), 3, 1);
    grid->addWidget(NewLabel(*this, label_235, page, "label_235", "Flow Control:", 130), 4, 0);
    grid->addWidget(Field(m_pcomboBox_PTZ_Flowcontrol, page, "m_pcomboBox_PTZ_Flowcontrol"), 4, 1);
    grid->addWidget(NewLabel(*this, label_236, page, "label_236", "Protocol:", 130), 5, 0);
    grid->addWidget(Field(m_pcomboBox_PTZ_Protocol, page, "m_pcomboBox_PTZ_Protocol"), 5, 1);
    grid->addWidget(NewLabel(*this, label_237, page, "label_237", "PTZ address:", 130), 6, 0);
    grid->addWidget(Field(m_plineEdit_PTZ_Address, page, "m_plineEdit_PTZ_Address"), 6, 1);
    grid->addWidget(NewButton(*this, m_pbtnPTZTest, page, "m_pbtnPTZTest", "Test", 90), 6, 2);
    grid->setColumnStretch(3, 1);
    AddBottom(form, page, frame_2, "frame_2", 452,
              NewButton(*this, m_pbtnPTZCopy, page, "m_pbtnPTZCopy", "Copy to ...", 120),
              NewButton(*this, m_pbtnPTZSave, page, "m_pbtnPTZSave", "Save", 90, 24));
}

void Ui_CStreamConfigClass::SetupConnectionPage()
{
    QFormLayout* form = NewPage(stackedWidget, pageConnection, "pageConnection", m_pConnectInfoLabel, "m_pConnectInfoLabel");
    QWidget* page = pageConnection;
    QGridLayout* grid = AddFieldGrid(form, "gridLayout_Connection");
    grid->addWidget(NewLabel(*this, label_362, page, "label_362", "Protocol:", 130), 0, 0);
    grid->addWidget(Field(m_pcomboBox_Connection_Protocal, page, "m_pcomboBox_Connection_Protocal"), 0, 1);
    grid->addWidget(NewLabel(*this, label_363, page, "label_363", "Camera Type:", 130), 1, 0);
    grid->addWidget(Field(m_pcomboBox_Connection_Stream, page, "m_pcomboBox_Connection_Stream"), 1, 1);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(NewCheck(*this, m_pcheckBox_Connection_UseSMS, page, "m_pcheckBox_Connection_UseSMS",
                             "Use Stream Media Server"), 4, 0, 1, 3);
    grid->addWidget(NewLabel(*this, label_364, page, "label_364", "Stream Media Server:", 140), 5, 0);
    grid->addWidget(Field(m_pSMSCBox, page, "m_pSMSCBox"), 5, 1);
    m_pSMSCBox->setEnabled(false);
    grid->addWidget(NewButton(*this, m_pBtnSMSMgt, page, "m_pBtnSMSMgt", "Stream Media Servers", 160), 5, 2);
    grid->setColumnStretch(3, 1);
    AddBottom(form, page, frame_11, "frame_11", 452,
              NewButton(*this, m_pbtnConnectionCopy, page, "m_pbtnConnectionCopy", "Copy to ...", 120, 24),
              NewButton(*this, m_pbtnConnectionSave, page, "m_pbtnConnectionSave", "Save", 90, 24));
}
