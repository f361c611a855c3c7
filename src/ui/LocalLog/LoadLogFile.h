#pragma once

#include "Dialog/CBaseDialog.h"

#include <QList>
#include <QStringList>

#include <functional>

class CPathComboBox;
class CTableView;
class CTreeViewItem;
class QLabel;
class QModelIndex;

// The "Log File" window: an exported log file read again as a table, a
// local log export (alarm, operation or system logs, whose action cells
// open their clip or snapshot) or a device's log export. The file is chosen
// in the path field or dropped onto the window; each choice reloads. It
// deletes itself when closed.
class LoadLogFile : public CBaseDialog {
    Q_OBJECT
public:
    explicit LoadLogFile(QWidget* parent = nullptr);
    ~LoadLogFile() override;

    void LoadLocalLog(const QString& path);
    void LoadRemoteLog(const QString& path);

    CPathComboBox* PathChooser() const { return m_pCBox; }

public slots:
    void OnComboBoxChanged(const QString& path);
    void OnClickAction(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;

private:
    // Nothing in the file can be read as a log export.
    void RefuseFile();
    // The rows of a file whose elements named in columns fill those columns,
    // each row ending with the element last; alarmRows, when given, tells
    // whether rows were done before the end of "AlarmLog". progress hears
    // how far the read is; its false ends the read.
    static QList<CTreeViewItem*> ReadRows(const QString& path, const QStringList& columns, const QString& last,
                                          bool* alarmRows,
                                          const std::function<bool(qint64 done, qint64 total)>& progress = {});
    // The rows of the file read off the GUI thread behind a progress dialog
    // when it is long; none when the user cancelled.
    QList<CTreeViewItem*> ReadRowsAside(const QString& path, const QStringList& columns, const QString& last,
                                        bool* alarmRows);

    CPathComboBox* m_pCBox = nullptr;
    QLabel* m_plabelLogType = nullptr;
    CTableView* m_pViewLog = nullptr;
    CTableView* m_pViewRemoteLog = nullptr;
};
