#pragma once

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <string>

class CElementConfigManager;
class ElementConfig;
class QWidget;

// Lays the play windows of one play area out in the named grids of the
// layout document (":/template/Default.xml"): windows are registered under
// ids 0, 1, ... and placed at the cells of the layout's items with the same
// ids; shows one window alone and back; finds a window's neighbour. GUI
// thread only. The widgets and the play area belong to the page.
class CInterfaceSplitManager {
public:
    // The layouts the pages switch between; others are reached by name.
    // Any number may be asked for; those outside the table have no layout.
    enum SplitType : int {
        SPLIT_NONE = 0,
        SPLIT_1X1_1 = 1,
        SPLIT_2X2_4 = 2,
        SPLIT_3X3_6 = 3,
        SPLIT_3X3_9 = 4,
        SPLIT_4X4_8 = 5,
        SPLIT_4X4_10 = 6,
        SPLIT_4X4_13 = 7,
        SPLIT_4X4_16 = 8,
        SPLIT_5X5_10 = 9,
        SPLIT_5X5_13 = 10,
        SPLIT_5X5_14 = 11,
        SPLIT_5X5_17 = 12,
        SPLIT_5X5_19 = 13,
        SPLIT_5X5_22 = 14,
        SPLIT_5X5_25 = 15,
        SPLIT_7X7_32 = 16,
        SPLIT_8X8_64 = 17,
    };
    enum Direction { DIRECTION_LEFT = 0, DIRECTION_UP = 1, DIRECTION_RIGHT = 2, DIRECTION_DOWN = 3 };

    CInterfaceSplitManager();
    ~CInterfaceSplitManager();
    CInterfaceSplitManager(const CInterfaceSplitManager&) = delete;
    CInterfaceSplitManager& operator=(const CInterfaceSplitManager&) = delete;

    // Reads the document (keeping the old layouts when it cannot; one built
    // into the program is read once for all managers), registers the
    // widgets in order and shows the split type.
    void Init(const QString& path, QWidget* parent, const QList<QWidget*>& widgets, SplitType split);
    // False, configs untouched, when the file cannot be opened or parsed.
    static bool Load(const QString& path, CElementConfigManager& configs);

    bool ReDisplay(SplitType split);
    bool ReDisplay(const std::string& name);
    void ShowMaximized(QWidget* widget);
    void ShowMaximized(int id);
    void ShowNormal();
    bool Maximized(QWidget* widget) const;

    QWidget* GetWidget(int id) const;
    QWidget* GetWidget(QWidget* widget, Direction direction) const;
    void AddWidget(QWidget* widget);
    int Size() const { return int(m_widgets.size()); }
    void SetParent(QWidget* parent) { m_pParent = parent; }
    void Clear();

    SplitType GetSplitType() const { return m_splitType; }
    const ElementConfig* GetCurrentLayout() const { return m_pCurrent; }
    const CElementConfigManager& GetConfigs() const { return *m_pConfigs; }

    static std::string GetTypeNameBySplitType(SplitType split);
    static SplitType GetSplitTypeByString(const std::string& name);
    static int GetWndCountByType(SplitType split);
    static int GetXPlayWndCountByType(SplitType split);
    static SplitType GetSuitableLayoutType(int min, int max);

    void SetHideByName(const std::string& name);
    void SetHideExWidget(QWidget* widget);

private:
    // The play area's grid replaced by an empty one.
    void NewGrid();

    std::map<int, QWidget*> m_widgets;
    SplitType m_splitType = SPLIT_NONE;
    // Into the shared layouts, which nobody changes.
    const ElementConfig* m_pCurrent = nullptr;
    QWidget* m_pParent = nullptr;
    // Shared by the managers of the same built-in document.
    std::shared_ptr<const CElementConfigManager> m_pConfigs;
    bool m_bMaximized = false;
};
