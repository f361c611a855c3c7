/*
 * Asks for a map's name and image file and accepts only after checking both. The OK button and the
 * confirm key both lead to ClickedOKBtn, which runs the checks in turn and stops at the first
 * failure with the dialog still open. Callers can preset the fields through the setters and read
 * them back through the getters.
 */
#include "CEMapAddMap.h"

#include "ui_CEMapInputInfo.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"
#include "Public/RegularFile.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/EmapMgr/CEmap.h"

#include <QFileInfo>
#include <QKeyEvent>

namespace {

constexpr int kNameBytes = 64;

void TipAt(QWidget* field, const QString& text)
{
    CToolTip::showText(CToolTip::AtField(field), text, field);
}

}  // namespace

CEMapAddMap::CEMapAddMap(QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_ui(std::make_unique<Ui::CEMapInputInfo>())
{
    m_ui->setupUi(GetSetUpUiWidget());
    SetShowCloseBtn(true);
    m_ui->m_pEditName->setValidator(new CRegExpValidator(kNameBytes, m_ui->m_pEditName));
    resize(400, 300);
    SetOKBtnBehavior(false);
    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CEMapAddMap::ClickedOKBtn);
    SetTitle(tr("Map Information"));
    m_ui->m_pComboPath->SetFileMode(QFileDialog::ExistingFile);
    m_ui->m_pComboPath->SetPathTitle(tr("Open Image File"));
    m_ui->m_pComboPath->SetFilter(QStringLiteral("Image Files (*.png *.jpg *.bmp)"));
    m_ui->m_pEditName->setFocus();
}

CEMapAddMap::~CEMapAddMap() = default;

void CEMapAddMap::SetMapName(QString name)
{
    m_ui->m_pEditName->setText(name);
}

QString CEMapAddMap::GetMapName() const
{
    // Trimmed here, so a name of spaces alone counts as empty in ClickedOKBtn and callers get the
    // same text that was checked.
    return m_ui->m_pEditName->text().trimmed();
}

void CEMapAddMap::SetMapFilePath(QString path)
{
    // Emptied first so that the added path is the sole item and the one GetMapFilePath reads back,
    // rather than one more choice behind an older path.
    m_ui->m_pComboPath->clear();
    m_ui->m_pComboPath->addItem(path);
}

QString CEMapAddMap::GetMapFilePath() const
{
    return m_ui->m_pComboPath->currentText();
}

void CEMapAddMap::ClickedOKBtn()
{
    if (GetMapName().isEmpty()) {
        TipAt(m_ui->m_pEditName, tr("Name cannot be empty."));
        return;
    }
    const QString path = GetMapFilePath();
    if (path.isEmpty()) {
        TipAt(m_ui->m_pComboPath, tr("File path cannot be empty."));
        return;
    }
    // As the map keeps it: whole, or the map would name no file.
    if (!Zelvio::CEmap::FitsFilePath(qZelvio::ConvertFromUnicodeQString(path, false))) {
        TipAt(m_ui->m_pComboPath, tr("The file path is too long."));
        return;
    }
    // True for a directory as well, so passing this test does not yet mean there is an image to
    // load; the read below decides that.
    if (!QFileInfo::exists(path)) {
        TipAt(m_ui->m_pComboPath, tr("This file is not exist."));
        return;
    }
    // Read only from a regular file: a FIFO or a device would hold the dialog.
    if (qZelvio::ReadRegularImage(path).isNull()) {
        // The presenter may be null; the file is then still refused, only without a message.
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(tr("Load map file failed."), nullptr, false);
        return;
    }
    // Reached only when every check has passed, so an accepted dialog holds a name that is not
    // blank and an image that could be read at that moment.
    accept();
}

void CEMapAddMap::OnConfirmKey()
{
    ClickedOKBtn();
}
