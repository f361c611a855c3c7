#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QString>

class CElectronicMap;
class QAction;
class QMenu;
class QTimer;

// What a hotspot and a hot region share on the map: a mark of a fixed size
// in screen pixels with an icon, a name band and an alarm picture, kept with
// its centre on the map picture, selected and dragged in edit mode, its
// position saved once a drag ends, blinking while it has alarms, and a menu
// of three alarm lines. The two kinds differ in their icons, menus, clicks
// and signals.
class CEMapMarkNode : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 500;
    static constexpr int kBlinkMs = 500;
    static constexpr int kAlarmEntries = 3;

    CEMapMarkNode(QWidget* view, QGraphicsItem* parent, const QString& text, const QString& iconPath);
    ~CEMapMarkNode() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void SetBkColor(QColor color) { m_color = color; }
    QColor GetBkColor() const { return m_color; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetEditable(bool editable);
    bool IsEditable() const { return m_bEditable; }
    void SetMutil(bool multi) { m_bMulti = multi; }
    bool IsMutil() const { return m_bMulti; }
    bool SetSlotObject(QObject* page);
    void SetSaveEnabled(bool enabled) { m_bSaveEnabled = enabled; }
    bool IsSaveEnabled() const { return m_bSaveEnabled; }
    bool HasAlarm() const { return m_bAlarm; }
    bool IsBlinkPhase() const { return m_bBlinkPhase; }
    bool IsBlinking() const;
    QString GetIconPathShown() const { return m_strIconPath; }
    QMenu* GetAlarmMenu() const { return m_pAlarmMenu; }
    // The alarm entries' texts, newest first.
    QStringList AlarmEntryTexts() const;
    QPointF GetRelativePos() const { return QPointF(m_dRelativeX, m_dRelativeY); }
    QString Text() const { return m_strText; }
    // The name as painted with BASE (the painter's font) in its band below
    // the icon, and where its letters lie, in the item's coordinates.
    static QFont TextFont(QFont base);
    QString ShownText(const QFont& base) const;
    QRectF TextRect(const QFont& base) const;

    // The screen position of the top-right corner; false without parent or view.
    bool GetScreenPos(QPointF& point) const;
    bool GetItemRect(QPointF& point, int& width, int& height) const;
    bool ClickInAlarmArea(const QPointF& point) const;
    // The icons of the six picture numbers; any other number draws the first.
    QString IconPathOf(int index) const;
    // Puts the item at a stored position, kept on the map as a move is: a
    // position the item already has (a new item's origin, say) passes setPos
    // unchecked, and on a map smaller than the icon would stay off it.
    void PlaceOnMap(double x, double y);

public slots:
    void SavePos();
    void ParentItemSizeChanged(double dZoomRatio);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Map view mode: the kind's own menu; edit mode: Modify and Delete on a
    // selected item, Delete alone in a multiple selection, none otherwise.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    virtual QMenu* ViewModeMenu() = 0;
    virtual void ModifyFromMenu() = 0;
    virtual void DeleteFromMenu() = 0;
    void SetText(const QString& text);
    // Also the path drawn from now on.
    QString TakeIconPath(int index);
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    // The pop-up of the alarm lines after a left release in view mode on the
    // alarm area; true when it was the case.
    bool PopUpAlarmMenuOnRelease(QGraphicsSceneMouseEvent* event);
    // The double click's pending release; true when the item should report it.
    bool TakeDoubleClickRelease(QGraphicsSceneMouseEvent* event);
    void PopUpAlarmMenu();

    virtual const char* const* IconTable() const = 0;
    virtual void EmitClicked(int number, bool ctrl) = 0;
    virtual void EmitWritePos(int number, double x, double y) = 0;

    void StartBlinking();
    void StopBlinking();
    void SetAlarmFlag(bool alarm) { m_bAlarm = alarm; }
    void SetEntry(int i, const QString& text, const QVariant& data = QVariant());
    QMenu* EnsureAlarmMenu();
    void SetIconIndex(int index);
    void SetNumber(int number);
    void Hide();

    QWidget* m_pView;
    CElectronicMap* m_pPage = nullptr;
    // Made on first use, without parent: the item deletes them.
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pEditMenu = nullptr;
    QMenu* m_pMultiMenu = nullptr;
    QString m_strText;
    int m_nListNO = -1;
    int m_nIconIndex = 0;

protected slots:
    // One blink: the other alarm picture.
    void Blink();

private:
    QRect TextBand() const { return QRect(0, m_nHeight - m_nTextHeight, m_nWidth, m_nTextHeight); }
    // The position nearest to p whose centre lies on the map picture.
    QPointF OnMap(const QPointF& p) const;
    // The centre as a fraction of the picture, kept through a zoom.
    void TrackRelative();

    const int m_nWidth = 90;
    const int m_nHeight = 80;
    const int m_nTextHeight = 20;
    bool m_bSelected = false;
    bool m_bEditable = true;
    bool m_bMulti = false;
    QTimer* m_pSaveTimer;
    double m_dRelativeX = 0;
    double m_dRelativeY = 0;
    bool m_bTrackRelative = true;
    bool m_bAlarm = false;
    bool m_bBlinkPhase = false;
    QMenu* m_pAlarmMenu = nullptr;
    QTimer* m_pBlinkTimer;
    QColor m_color;
    QString m_strIconPath;
    bool m_bDoubleClickPending = false;
    bool m_bSaveEnabled = false;
};
