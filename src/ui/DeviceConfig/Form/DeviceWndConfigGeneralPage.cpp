/*
 * Builds the General page and sets its texts in a separate pass. SetupGeneralPage creates the
 * widgets without text and stores them in members; RetranslateGeneralPage writes through those
 * members, so it needs the set-up to have run first and can be repeated when the language changes.
 * The page is a banner form whose content row holds one grid of captions, fields and check boxes.
 */
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/CValidateLineEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace DeviceWndConfigLook;

namespace {

QLabel* GeneralLabel(QWidget* page, const char* name)
{
    auto* label = NewNamed<QLabel>(page, name);
    CaptionWidth(label, 130);
    return label;
}

// Field needs a constructor taking the parent widget, because NewNamed calls it. A plain QLineEdit
// stays at exactly 200, while a combo box may grow beyond that with its items.
template <typename Field> Field* GeneralField(QWidget* page, const char* name)
{
    auto* field = NewNamed<Field>(page, name);
    FixWidth(field, 200);
    return field;
}

QCheckBox* GeneralCheck(QWidget* page, const char* name)
{
    auto* box = NewNamed<QCheckBox>(page, name);
    box->setMinimumHeight(24);
    return box;
}

}  // namespace

void Ui_DeviceWndConfig::SetupGeneralPage()
{
    page_General = NewPage("page_General");
    m_pGeneralInfoLabel = NewBanner(page_General, "m_pGeneralInfoLabel", 600, 60);
    formLayout_2 = NewBannerForm(page_General, "formLayout_2", m_pGeneralInfoLabel);
    gridLayout_12 = new QGridLayout();
    gridLayout_12->setObjectName(QStringLiteral("gridLayout_12"));
    gridLayout_12->setVerticalSpacing(8);

    label_11 = NewCaption(page_General, "label_11");
    label_11->setMinimumSize(130, 24);
    // setSizePolicy takes both directions, so the vertical policy is read back and passed in
    // again; only the horizontal one changes.
    label_11->setSizePolicy(QSizePolicy::Fixed, label_11->sizePolicy().verticalPolicy());
    gridLayout_12->addWidget(label_11, 0, 0, 1, 2);

    label = GeneralLabel(page_General, "label");
    m_plineEdit_DeviceName = GeneralField<CValidateLineEdit>(page_General, "m_plineEdit_DeviceName");
    label_2 = GeneralLabel(page_General, "label_2");
    m_plineEdit_DeviceNumber = GeneralField<QLineEdit>(page_General, "m_plineEdit_DeviceNumber");
    label_3 = GeneralLabel(page_General, "label_3");
    m_pcomboBox_RecordReplace = GeneralField<CComboBox>(page_General, "m_pcomboBox_RecordReplace");
    label_4 = GeneralLabel(page_General, "label_4");
    m_pcomboBox_MainScale = GeneralField<CComboBox>(page_General, "m_pcomboBox_MainScale");
    label_6 = GeneralLabel(page_General, "label_6");
    m_pcomboBox_SubScale = GeneralField<CComboBox>(page_General, "m_pcomboBox_SubScale");
    m_plabel_MenuOutPutMode = GeneralLabel(page_General, "m_plabel_MenuOutPutMode");
    m_pcomboBox_MenuOutPutMode = GeneralField<CComboBox>(page_General, "m_pcomboBox_MenuOutPutMode");
    // The six pairs fill grid rows 1 to 6, below the caption in row 0. The check boxes have the
    // hard-coded rows 7 and 8, so a seventh pair would land on the first check box unless those
    // numbers move too.
    const std::pair<QLabel*, QWidget*> rows[] = { { label, m_plineEdit_DeviceName },
        { label_2, m_plineEdit_DeviceNumber }, { label_3, m_pcomboBox_RecordReplace },
        { label_4, m_pcomboBox_MainScale }, { label_6, m_pcomboBox_SubScale },
        { m_plabel_MenuOutPutMode, m_pcomboBox_MenuOutPutMode } };
    int row = 1;
    for (const auto& pair : rows) {
        gridLayout_12->addWidget(pair.first, row, 0);
        gridLayout_12->addWidget(pair.second, row, 1);
        ++row;
    }
    m_pcheckBox_SynchronousIPC = GeneralCheck(page_General, "m_pcheckBox_SynchronousIPC");
    gridLayout_12->addWidget(m_pcheckBox_SynchronousIPC, 7, 0);
    m_pcheckBox_IPCPlug = GeneralCheck(page_General, "m_pcheckBox_IPCPlug");
    // Spans both columns, so a long text does not widen the caption column by itself.
    gridLayout_12->addWidget(m_pcheckBox_IPCPlug, 8, 0, 1, 2);
    // NewBannerForm has already used rows 0 and 1. The grid was made without a parent; this call
    // hands it to the form.
    formLayout_2->setLayout(2, QFormLayout::LabelRole, gridLayout_12);
}

void Ui_DeviceWndConfig::RetranslateGeneralPage()
{
    // Each call empties the banner, so a description set earlier has to be set again afterwards.
    m_pGeneralInfoLabel->setText(QString());
    label_11->setText(FormText("Device Infomation"));
    label->setText(FormText("Device Name:"));
    label_2->setText(FormText("Device No.:"));
    label_3->setText(FormText("Record Replace:"));
    label_4->setText(FormText("Main BNC scale:"));
    label_6->setText(FormText("Spot BNC scale:"));
    m_plabel_MenuOutPutMode->setText(FormText("Menu Output Mode:"));
    m_pcheckBox_SynchronousIPC->setText(FormText("Synchronous IPC"));
    m_pcheckBox_IPCPlug->setText(FormText("IPC Plug and Play"));
}
