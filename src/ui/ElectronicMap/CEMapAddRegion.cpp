#include "CEMapAddRegion.h"

#include "ui_CEMapAddRegion.h"

#include "Public/Table/EmapModel.h"
#include "Public/Table/ItemType.h"

#include <QHeaderView>
#include <QStandardItemModel>

CEMapAddRegion::CEMapAddRegion(QWidget* parent)
    : CEMapMarkDialog(parent), m_ui(std::make_unique<Ui::CEMapAddRegionClass>())
{
    m_ui->setupUi(GetSetUpUiWidget());
    Form form;
    form.nameLabel = m_ui->m_pLabelName;
    form.nameEdit = m_ui->m_pEditHotRegionName;
    form.infoLabel = m_ui->m_pLabelInfo;
    form.table = m_ui->m_pTableMaps;
    form.colourLabel = m_ui->m_pLabelHotspotColor;
    form.colourBox = m_ui->m_pComboBoxColor;
    form.iconLabel = m_ui->m_pLabelHotspotIcon;
    form.iconButton = m_ui->m_pBtnHotRegionIcon;
    Build(form, {tr("Associated Map"), tr("HotRegion Name"), tr("HotRegion Color")}, {175, 155, 80}, false,
          {SLOT(OnHotRegionNameChange(QString)), SIGNAL(SignalHotRegionColorChange(QColor)),
           SLOT(OnHotRegionColorChange(QColor)), SIGNAL(HotRegionIconChange(int)), SLOT(OnHotRegionIconChange(int))});
    m_ui->m_pTableMaps->header()->setVisible(true);
}

CEMapAddRegion::~CEMapAddRegion() = default;

bool CEMapAddRegion::AddMapsToTable(QAbstractItemModel* model, QModelIndex& group, QString linkedName)
{
    auto* tree = qobject_cast<EmapModel*>(model);
    if (!tree || group.row() < 0 || group.column() < 0 || !group.model())
        return false;
    int added = 0;
    const int groups = tree->GetGroupCount();
    for (int row = 0; row < groups; ++row) {
        if (row == group.row())
            continue;
        const QModelIndex other = group.sibling(row, 0);
        QModelIndex map = other.model() ? other.model()->index(0, 0, other) : QModelIndex();
        if (!tree->itemFromIndex(map) || map.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemEmap)
            continue;
        const QString name = map.data(Qt::DisplayRole).toString();
        unsigned int holder = 0;
        if (tree->HasHotRegion(group, map, holder) && name != linkedName)
            continue;
        AddRow(name, tree->GetMapLSHByIndex(map), map);
        ++added;
    }
    return added > 0;
}

void CEMapAddRegion::SetModifyHotRegion(QString mapName, QString name)
{
    for (int row = 0; row < RowCount(); ++row) {
        if (TableModel()->index(row, 0).data(Qt::DisplayRole).toString() == mapName) {
            EnterModify(row, name);
            return;
        }
    }
}
