#pragma once

#include "CEMapMarkDialog.h"

#include <memory>

class QAbstractItemModel;
namespace Ui {
class CEMapAddRegionClass;
}

using tagAddHotregion = tagAddMark;

// Links the shown group's map to other groups' maps (add: any number of
// checked maps that no hot region leads to yet) or changes one link
// (modify: its map or another one, a name and a colour). The opener reads
// m_mapAddHotregion after an accepted run.
class CEMapAddRegion : public CEMapMarkDialog {
    Q_OBJECT
public:
    // The parent is the e-map page, which previews a modification.
    explicit CEMapAddRegion(QWidget* parent);
    ~CEMapAddRegion() override;

    // The other groups' maps that no hot region leads to, and those named
    // linkedName even so; true when any was listed.
    bool AddMapsToTable(QAbstractItemModel* model, QModelIndex& group, QString linkedName);
    // Modify mode on the first row of the map, the field showing name.
    void SetModifyHotRegion(QString mapName, QString name);
    QString GetHotRegionName() const { return TypedName(); }
    QColor GetHotRegionColor() const { return Colour(); }
    int GetHotRegionIcon() const { return Icon(); }

    QMap<unsigned int, tagAddHotregion>& m_mapAddHotregion = m_mapResult;

public slots:
    void ClickedOKBtn() { OnClickedOKBtn(); }

signals:
    void SignalHotRegionColorChange(QColor colour);
    void HotRegionIconChange(int icon);

protected:
    void EmitColourChange(QColor colour) override { emit SignalHotRegionColorChange(colour); }
    void EmitIconChange(int icon) override { emit HotRegionIconChange(icon); }

private:
    std::unique_ptr<Ui::CEMapAddRegionClass> m_ui;
};
