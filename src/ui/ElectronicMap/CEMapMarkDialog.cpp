#include "CEMapMarkDialog.h"

#include "CEMapIcon.h"

#include "Public/CComboBox.h"
#include "Public/CRegExpValidator.h"
#include "Public/CValidateLineEdit.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableDelegate.h"
#include "Public/Table/CTableView.h"
#include "ToolTip/CToolTip.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

struct PaletteEntry {
    const char* name;
    const char* icon;
    int r, g, b;
};

const PaletteEntry kPalette[CEMapMarkDialog::kPaletteSize] = {
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "Green"), ":/images/eMap/camera_bg.png", 146, 189, 86},
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "White"), ":/images/eMap/camera_white.png", 240, 240, 240},
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "Red"), ":/images/eMap/camera_red.png", 240, 60, 60},
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "Yellow"), ":/images/eMap/camera_yellow.png", 250, 250, 70},
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "Gray"), ":/images/eMap/camera_gray.png", 140, 140, 140},
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "Blue"), ":/images/eMap/camera_blue.png", 55, 85, 240},
    {QT_TRANSLATE_NOOP("CEMapMarkDialog", "Black"), ":/images/eMap/camera_black.png", 50, 50, 50},
};

// Any text holding one of the characters a file name may not hold.
QRegularExpression ForbiddenPattern()
{
    QStringList parts;
    for (const char* c : {"\\", "/", ":", "*", "?", "<", ">", "|", "\""})
        parts << QRegularExpression::escape(QString::fromLatin1(c));
    return QRegularExpression(QLatin1Char('(') + parts.join(QLatin1Char('|')) + QLatin1Char(')'));
}

}  // namespace

const QColor CEMapMarkDialog::kDefaultColour(146, 189, 86);

CEMapMarkDialog::CEMapMarkDialog(QWidget* parent) : CBaseDialog(parent, true, true, true, false, true)
{
    CUserDataInterface::RegisterMetaType();
}

CEMapMarkDialog::~CEMapMarkDialog()
{
    delete m_pTableModel;
}

QString CEMapMarkDialog::Translated(const char* text) const
{
    return QCoreApplication::translate(metaObject()->className(), text);
}

void CEMapMarkDialog::Build(const Form& form, const QStringList& headers, const QList<int>& widths,
                            bool cameraPictures, const PageLinks& links)
{
    m_form = form;
    m_bCameraPictures = cameraPictures;
    SetShowCloseBtn(true);

    m_pTableModel = new QStandardItemModel;
    for (int column = 0; column < headers.size(); ++column) {
        m_pTableModel->insertColumn(column);
        m_pTableModel->setHeaderData(column, Qt::Horizontal, headers[column]);
        m_pTableModel->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                                     Qt::TextAlignmentRole);
    }
    m_pTableModel->setHeaderData(0, Qt::Horizontal, 0, Qt::CheckStateRole);
    form.table->setModel(m_pTableModel);
    // A name longer than its column is cut at its end and shown whole in its tool tip.
    connect(m_pTableModel, &QStandardItemModel::itemChanged, this, [](QStandardItem* item) {
        if (item->column() < 2 && item->toolTip() != item->text())
            item->setToolTip(item->text());
    });
    connect(form.table, &CTableView::SignalEditingFinished, this, &CEMapMarkDialog::OnEditingFinished);
    connect(form.table, &CTableView::SignalComboBoxTextChanged, this, &CEMapMarkDialog::OnComboBoxTextChanged);
    form.table->SetOpenMouseState(true);
    // Names of one device's cameras differ at their end: the columns widen to
    // the names as rows come and as they are edited, and the dialog to the
    // columns, so that no two rows read the same.
    form.table->SetColumnsFollowRows(true);
    form.table->SetColumnsInSight(true);
    form.table->SetColumnWidths(widths);

    for (QWidget* hidden : std::initializer_list<QWidget*>{form.nameLabel, form.nameEdit, form.infoLabel,
                                                          form.colourLabel, form.colourBox, form.iconLabel,
                                                          form.iconButton})
        hidden->hide();
    SetLeastSize(QSize(460, 450));
    form.nameEdit->setValidator(new CRegExpValidator(kNameBytes, this));

    m_mapResult.clear();
    m_lstColorText.clear();
    m_color = kDefaultColour;
    for (int i = 0; i < kPaletteSize; ++i) {
        const QString text = QStringLiteral("  ") + Translated(kPalette[i].name);
        const QIcon icon = qZelvio::CachedIcon(QString::fromLatin1(kPalette[i].icon));
        form.colourBox->insertItem(i, icon, text);
        CUserDataInterface entry;
        entry.SetData(text, Qt::DisplayRole);
        entry.SetData(icon, Qt::DecorationRole);
        m_lstColorItem.append(entry);
        m_lstColorText.append(text);
    }
    form.colourBox->setCurrentIndex(0);
    SetOKBtnBehavior(false);

    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CEMapMarkDialog::OnClickedOKBtn);
    connect(form.table, &CTableView::SignalClickRelease, this, &CEMapMarkDialog::OnTableClicked);
    connect(form.colourBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CEMapMarkDialog::OnColorChanged);
    // The page previews a modification through slots it names alike; a
    // parent without them (a test's widget) gets nothing.
    if (QObject* page = parent()) {
        const QMetaObject* meta = page->metaObject();
        auto linked = [meta](const char* slot) { return meta->indexOfSlot(slot + 1) >= 0; };
        if (linked(links.nameSlot))
            connect(form.nameEdit, SIGNAL(SignalTextChanged(QString)), page, links.nameSlot);
        if (linked(links.colourSlot))
            connect(this, links.colourSignal, page, links.colourSlot);
        if (linked(links.iconSlot))
            connect(this, links.iconSignal, page, links.iconSlot);
    }
    connect(form.iconButton, &QToolButton::toggled, this, &CEMapMarkDialog::OnClickedIcon);
}

int CEMapMarkDialog::RowCount() const
{
    return m_pTableModel ? m_pTableModel->rowCount() : 0;
}

unsigned int CEMapMarkDialog::RowKey(int row) const
{
    return m_pTableModel->index(row, 0).data(kKeyRole).toUInt();
}

void CEMapMarkDialog::AddRow(const QString& name, unsigned int key, const QModelIndex& index)
{
    static const QRegularExpression forbidden = ForbiddenPattern();
    auto* camera = new QStandardItem(name);
    camera->setToolTip(name);
    camera->setCheckable(true);
    camera->setCheckState(Qt::Unchecked);
    camera->setEditable(false);
    camera->setData(key, kKeyRole);
    auto* markName = new QStandardItem(name);
    markName->setToolTip(name);
    markName->setData(forbidden, CTableDelegate::kPatternRole);
    markName->setData(kNameBytes, CTableDelegate::kLimitRole);
    auto* colour = new QStandardItem(qZelvio::CachedIcon(QString::fromLatin1(kPalette[0].icon)), m_lstColorText.value(0));
    colour->setData(QVariant::fromValue(m_lstColorItem), CTableDelegate::kComboRole);
    m_pTableModel->appendRow({camera, markName, colour});
    m_mapResult.insert(key, tagAddMark{index, name, kDefaultColour, 0});
}

void CEMapMarkDialog::EnterModify(int row, const QString& name)
{
    m_bModify = true;
    m_uOwnKey = RowKey(row);
    m_ownEntry = m_mapResult.value(m_uOwnKey);
    OnTableClicked(m_pTableModel->index(row, 0));
    m_form.table->header()->hide();
    m_form.table->setColumnHidden(1, true);
    m_form.table->setColumnHidden(2, true);
    for (QWidget* shown : std::initializer_list<QWidget*>{m_form.colourLabel, m_form.colourBox, m_form.nameLabel,
                                                         m_form.infoLabel, m_form.nameEdit})
        shown->show();
    m_form.nameEdit->setText(name);
}

QString CEMapMarkDialog::TypedName() const
{
    return m_form.nameEdit->text();
}

bool CEMapMarkDialog::IsRepeat(QString) const
{
    return false;
}

void CEMapMarkDialog::SelectColor(int& index, QColor& colour, bool byIndex)
{
    if (byIndex) {
        const PaletteEntry& entry = kPalette[index >= 0 && index < kPaletteSize ? index : 0];
        colour = QColor(entry.r, entry.g, entry.b);
        return;
    }
    index = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
        if (QColor(kPalette[i].r, kPalette[i].g, kPalette[i].b) == colour) {
            index = i;
            return;
        }
    }
}

void CEMapMarkDialog::SetColorAndIcon(QColor colour, int icon)
{
    m_color = colour;
    // No picture is offered here, so the mark keeps the one it has.
    m_iIcon = icon;
    int index = 0;
    SelectColor(index, colour, false);
    m_form.colourBox->setCurrentIndex(index);
}

void CEMapMarkDialog::OnTableClicked(QModelIndex index)
{
    if (!index.isValid() || !m_bModify)
        return;
    for (int row = 0; row < m_pTableModel->rowCount(); ++row)
        m_pTableModel->item(row, 0)->setCheckState(row == index.row() ? Qt::Checked : Qt::Unchecked);
    m_form.nameEdit->setText(m_pTableModel->item(index.row(), 0)->text());
}

void CEMapMarkDialog::OnEditingFinished(QModelIndex index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    QStandardItem* cell = m_pTableModel->item(row, 1);
    const unsigned int key = RowKey(row);
    if (!cell || !m_mapResult.contains(key))
        return;
    if (!cell->text().trimmed().isEmpty())
        m_mapResult[key].name = cell->text();
    else
        cell->setText(m_mapResult[key].name);
}

void CEMapMarkDialog::OnComboBoxTextChanged(QModelIndex index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const unsigned int key = RowKey(row);
    int position = m_lstColorText.indexOf(m_pTableModel->index(row, 2).data(Qt::DisplayRole).toString());
    if (position < 0 || !m_mapResult.contains(key))
        return;
    SelectColor(position, m_mapResult[key].colour, true);
}

void CEMapMarkDialog::OnColorChanged(int index)
{
    SelectColor(index, m_color, true);
    if (m_bModify)
        EmitColourChange(m_color);
}

void CEMapMarkDialog::OnClickedOKBtn()
{
    const QString name = TypedName().trimmed();
    if (m_bModify && name.isEmpty()) {
        CToolTip::showText(CToolTip::AtField(m_form.nameEdit), Translated("Name cannot be empty."),
                           m_form.nameEdit);
        return;
    }
    for (int row = 0; row < m_pTableModel->rowCount(); ++row)
        if (m_pTableModel->item(row, 0)->checkState() != Qt::Checked)
            m_mapResult.remove(RowKey(row));
    if (m_bModify && m_mapResult.isEmpty())
        m_mapResult.insert(m_uOwnKey, m_ownEntry);
    if (!m_bModify && ColourFromBoxOnAdd()) {
        int index = m_form.colourBox->currentIndex();
        SelectColor(index, m_color, true);
    }
    accept();
}

void CEMapMarkDialog::OnClickedIcon(bool checked)
{
    if (!checked) {
        OnPopWndHided();
        return;
    }
    if (!m_pIconWnd) {
        auto* picker = new CEMapIcon(this);
        picker->SetBtnStyle(m_bCameraPictures);
        connect(picker, &CEMapIcon::SignalClickedBtn, this, &CEMapMarkDialog::OnChangeIcon);
        m_pIconWnd = picker;
    }
    m_pIconWnd->setFocusPolicy(Qt::StrongFocus);
    m_pIconWnd->move(m_form.iconButton->mapToGlobal(QPoint(m_form.iconButton->width(), 0)));
    m_pIconWnd->show();
}

void CEMapMarkDialog::OnPopWndHided()
{
    if (m_pIconWnd)
        m_pIconWnd->hide();
    m_form.iconButton->setChecked(false);
}

void CEMapMarkDialog::OnChangeIcon(int index)
{
    if (index < 0 || index >= CEMapIcon::kButtons)
        return;
    m_iIcon = index;
    m_form.iconButton->setIcon(QIcon(CEMapIcon::PicturePath(index, m_bCameraPictures)));
    m_form.iconButton->setIconSize(QSize(32, 32));
    m_form.iconButton->setChecked(false);
    if (m_bModify)
        EmitIconChange(index);
}
