#pragma once

#include "CEMapMarkDialog.h"

#include <memory>
#include <vector>

class QAbstractItemModel;
namespace Ui {
class CEMapAddHotspotClass;
}

using tagAddHotspot = tagAddMark;

// Places cameras of the shown group on its map (add: any number of checked
// cameras without a hotspot, each with a name and a colour) or changes one
// hotspot (modify: its camera or another one, a name and a colour). The
// opener reads m_mapAddHotspot after an accepted run.
class CEMapAddHotspot : public CEMapMarkDialog {
    Q_OBJECT
public:
    // The parent is the e-map page, which previews a modification.
    explicit CEMapAddHotspot(QWidget* parent);
    ~CEMapAddHotspot() override;

    // The group's cameras without a hotspot, and current even with one;
    // true when any was listed.
    bool AddCamerasToTable(QAbstractItemModel* model, QModelIndex& group, QModelIndex current);
    // Modify mode for the camera's row, the field showing name.
    void ModifyHotspotName(QAbstractItemModel* model, QModelIndex& camera, QString name);
    QString GetHotspotName() const { return TypedName(); }
    QColor GetHotspotColor() const { return Colour(); }
    int GetHotspotIcon() const { return Icon(); }
    bool IsRepeat(QString name) const override;

    QMap<unsigned int, tagAddHotspot>& m_mapAddHotspot = m_mapResult;
    // The map's other hotspot names; names may repeat, this only informs.
    std::vector<QString> m_vecHotspotName;

signals:
    void SingalHotspotColorChange(QColor colour);
    void SingalHotspotIconChange(int icon);

protected:
    void EmitColourChange(QColor colour) override { emit SingalHotspotColorChange(colour); }
    void EmitIconChange(int icon) override { emit SingalHotspotIconChange(icon); }
    bool ColourFromBoxOnAdd() const override { return true; }

private:
    std::unique_ptr<Ui::CEMapAddHotspotClass> m_ui;
};
