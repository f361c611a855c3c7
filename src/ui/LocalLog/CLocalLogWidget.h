#pragma once

#include "CLogSearchThread.h"

#include "Dialog/ProgressInfo.h"
#include "Frame/CBaseFrame.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>

class CComboBox;
class CDateTimeEdit;
class CLogSubTypeModel;
class CProgress;
class CPushButton;
class CTableView;
class CTreeViewItem;
class QLabel;
class StreamComboModel;

// Page type 7: the client's own alarm, operation and system logs searched
// by type, user, group, camera and a span of at most 30 days less a second,
// shown 500 rows at a time; an action cell plays the clip or shows the
// snapshot the log refers to, and Backup writes the rows into an XML file.
// The page checks no right: whose logs may be searched is the user model's.
class CLocalLogWidget : public CBaseFrame {
    Q_OBJECT
public:
    // The longest span a search may cover.
    static constexpr qint64 kMaxSpanSeconds = 2591999;

    explicit CLocalLogWidget(QWidget* parent = nullptr);
    // The form made at the first showing or use.
    CLocalLogWidget(QWidget* parent, FormLater later);
    ~CLocalLogWidget() override;

    FrameType GetType() override { return FrameType(7); }
    bool IsClose() override;
    void OnUpdate() override;

    // The operation log types whose group and camera filters apply.
    bool IsRelatedWithStream() const;

signals:
    void SetProgressChanged(ProgressInfo info);
    void StopChase();

public slots:
    void on_pSearchBtn_clicked();
    void on_pBackupBtn_clicked();
    void OnBackUp(const QString& strXmlName);
    void OnWriteOver(int result, const QString& reason = QString());
    void OnLogTypeChanged(int iIndex);
    void OnMinorTypeChanged(const QString& text);
    void OnGroupIndexChanged(int index);
    void OnCancelFindLog();
    void OnSetInfoToView(QList<CTreeViewItem*> listItems, int iCurrent, int iTotal);
    void OnClickAction(const QModelIndex& index);
    void OnSearchFailed(const QString& text);

protected:
    void MakeForm() override;
    void customEvent(QEvent* event) override;

private:
    void BuildForm();
    void InitFrame();
    void ShowMessage(const QString& text);

    // Destroyed before the form: it stops and waits for its worker.
    CLogSearchThread m_searchThread;
    CComboBox* m_pLogTypeCbox = nullptr;
    CComboBox* m_pMinorTypeCbox = nullptr;
    CComboBox* m_pUserCbox = nullptr;
    CComboBox* m_pGroupCbox = nullptr;
    CComboBox* m_pStreamCBox = nullptr;
    CDateTimeEdit* m_pStartTime = nullptr;
    CDateTimeEdit* m_pEndTime = nullptr;
    CPushButton* m_pSearchBtn = nullptr;
    CPushButton* m_pBackupBtn = nullptr;
    CTableView* m_pLocalLogTreeView = nullptr;
    CLogSubTypeModel* m_pSubTypeModel = nullptr;
    StreamComboModel* m_pCameraModel = nullptr;
    // The log type of the shown result; -1 until a complete search started.
    int m_iResultLogType = -1;
    // The file the last backup went to, for its failure message.
    QString m_strBackupFile;
    // False once the user cancelled: pages still queued are dropped.
    bool m_bAcceptPages = false;
};
