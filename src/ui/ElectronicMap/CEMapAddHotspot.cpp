/*
 * Fills the shared mark dialog with cameras and hotspot settings. The base class gets the form's
 * widgets through Build and holds the table and the results; this class decides which cameras
 * become rows and finds the row to modify. Rows are matched by camera key, so AddCamerasToTable
 * has to run before ModifyHotspotName.
 */
#include "CEMapAddHotspot.h"

#include "ui_CEMapAddHotspot.h"

#include "Public/Table/EmapModel.h"
#include "Public/Table/ItemType.h"

#include <QStandardItemModel>

#include <algorithm>

CEMapAddHotspot::CEMapAddHotspot(QWidget* parent)
    : CEMapMarkDialog(parent), m_ui(std::make_unique<Ui::CEMapAddHotspotClass>())
{
    m_ui->setupUi(GetSetUpUiWidget());
    Form form;
    form.nameLabel = m_ui->label;
    form.nameEdit = m_ui->m_pEditHotspotName;
    form.infoLabel = m_ui->m_pLabelInfo;
    form.table = m_ui->m_pTableCameras;
    form.colourLabel = m_ui->m_plabelHotspotColor;
    form.colourBox = m_ui->m_pcomboBoxColor;
    form.iconLabel = m_ui->m_plabelHotspotIcon;
    form.iconButton = m_ui->m_pBtnHotspotIcon;
    // Needs setupUi to have run, since the form carries the widgets it creates. The signals and
    // slots are given as text, so renaming one of them is not caught when compiling.
    Build(form, {tr("Associated Camera"), tr("Hotspot Name"), tr("Hotspot Color")}, {175, 150, 85}, true,
          {SLOT(OnHotspotNameChange(QString)), SIGNAL(SingalHotspotColorChange(QColor)),
           SLOT(OnHotspotColorChange(QColor)), SIGNAL(SingalHotspotIconChange(int)), SLOT(OnHotspotIconChange(int))});
    m_vecHotspotName.clear();
}

CEMapAddHotspot::~CEMapAddHotspot() = default;

bool CEMapAddHotspot::AddCamerasToTable(QAbstractItemModel* model, QModelIndex& group, QModelIndex current)
{
    auto* tree = qobject_cast<EmapModel*>(model);
    if (!tree || group.row() < 0 || group.column() < 0 || !group.model())
        return false;
    int added = 0;
    const int count = model->rowCount(group);
    for (int row = 0; row < count; ++row) {
        QModelIndex camera = group.model()->index(row, 0, group);
        if (!tree->itemFromIndex(camera))
            return false;
        if (camera.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream)
            continue;
        // A camera that already has a hotspot is listed only if it is current; with an invalid
        // index as current, every such camera is left out.
        if (tree->HasHotspotByStreamIndex(camera) && camera != current)
            continue;
        AddRow(camera.data(Qt::DisplayRole).toString(), tree->GetCameraLSHByIndex(camera), camera);
        ++added;
    }
    return added > 0;
}

void CEMapAddHotspot::ModifyHotspotName(QAbstractItemModel* model, QModelIndex& camera, QString name)
{
    auto* tree = qobject_cast<EmapModel*>(model);
    if (!tree || !tree->itemFromIndex(camera) || camera.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream)
        return;
    // The key is compared rather than the row number, because skipped items make table rows differ
    // from tree rows. If the camera was not listed, modify mode is not entered.
    const unsigned int key = tree->GetCameraLSHByIndex(camera);
    for (int row = 0; row < RowCount(); ++row) {
        if (TableModel()->index(row, 0).data(kKeyRole).toUInt() == key) {
            EnterModify(row, name);
            return;
        }
    }
}

bool CEMapAddHotspot::IsRepeat(QString name) const
{
    // An exact, case-sensitive comparison: "Gate" and "gate" are different names.
    return std::find(m_vecHotspotName.begin(), m_vecHotspotName.end(), name) != m_vecHotspotName.end();
}
