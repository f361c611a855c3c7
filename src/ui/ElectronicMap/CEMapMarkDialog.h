#pragma once

#include "Dialog/CBaseDialog.h"
#include "Event/CUserDataInterface.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>

class CComboBox;
class CTableView;
class CValidateLineEdit;
class QLabel;
class QStandardItemModel;
class QToolButton;

// One chosen row of a mark dialog: the tree index of the camera or map, the
// mark's name, colour and picture.
struct tagAddMark {
    QModelIndex index;
    QString name;
    QColor colour;
    int icon = -1;
};

// What the hotspot and the hot-region dialogs share: a table of candidates
// with a check box, a name and a colour each (add mode), or one checked row
// with a name field and a colour box (modify mode), the seven colours, and
// the results keyed by the candidate's database key. In modify mode name,
// colour and picture changes reach the page at once through the kind's
// signals. The dialog itself changes nothing in the business.
class CEMapMarkDialog : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr int kPaletteSize = 7;
    static constexpr int kNameBytes = 64;
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static const QColor kDefaultColour;

    ~CEMapMarkDialog() override;

    // True: index to colour (outside 0-6 gives Green); false: colour to
    // index (0 when the colour is none of the seven).
    static void SelectColor(int& index, QColor& colour, bool byIndex);
    // Reported colour and picture; the box shows the colour's entry.
    void SetColorAndIcon(QColor colour, int icon);
    bool IsModify() const { return m_bModify; }
    int RowCount() const;
    QStandardItemModel* TableModel() const { return m_pTableModel; }
    const QList<QString>& PaletteTexts() const { return m_lstColorText; }
    virtual bool IsRepeat(QString name) const;

public slots:
    void OnTableClicked(QModelIndex index);
    void OnClickedOKBtn();
    void OnColorChanged(int index);
    void OnEditingFinished(QModelIndex index);
    void OnComboBoxTextChanged(QModelIndex index);
    void OnClickedIcon(bool checked);
    void OnPopWndHided();
    void OnChangeIcon(int index);

protected:
    // The widgets of the kind's form that the shared rules work on.
    struct Form {
        QLabel* nameLabel = nullptr;
        CValidateLineEdit* nameEdit = nullptr;
        QLabel* infoLabel = nullptr;
        CTableView* table = nullptr;
        QLabel* colourLabel = nullptr;
        CComboBox* colourBox = nullptr;
        QLabel* iconLabel = nullptr;
        QToolButton* iconButton = nullptr;
    };

    // The kind's signals and the page's slots of a modification's preview,
    // as SIGNAL() and SLOT() give them.
    struct PageLinks {
        const char* nameSlot;
        const char* colourSignal;
        const char* colourSlot;
        const char* iconSignal;
        const char* iconSlot;
    };

    explicit CEMapMarkDialog(QWidget* parent);
    // After the kind's form is set up: the table, the palette and the
    // connections.
    void Build(const Form& form, const QStringList& headers, const QList<int>& widths, bool cameraPictures,
               const PageLinks& links);
    void AddRow(const QString& name, unsigned int key, const QModelIndex& index);
    // Modify mode on the row, the field showing the mark's name.
    void EnterModify(int row, const QString& name);
    QString TypedName() const;
    QColor Colour() const { return m_color; }
    int Icon() const { return m_iIcon; }

    virtual void EmitColourChange(QColor colour) = 0;
    virtual void EmitIconChange(int icon) = 0;
    // The hotspot dialog takes the box's colour on an accepted add.
    virtual bool ColourFromBoxOnAdd() const { return false; }

    QMap<unsigned int, tagAddMark> m_mapResult;

private:
    QString Translated(const char* text) const;
    unsigned int RowKey(int row) const;

    Form m_form;
    QStandardItemModel* m_pTableModel = nullptr;
    QList<CUserDataInterface> m_lstColorItem;
    QList<QString> m_lstColorText;
    QColor m_color = kDefaultColour;
    int m_iIcon = 0;
    bool m_bModify = false;
    bool m_bCameraPictures = true;
    QWidget* m_pIconWnd = nullptr;
    // The mark's own row in modify mode: an empty choice keeps it.
    unsigned int m_uOwnKey = 0;
    tagAddMark m_ownEntry;
};
