#pragma once

#include "CInformationDlg.h"

#include <functional>

// The snapshot toast: the picture just saved and its path as a link; a double
// click opens the picture in the snapshot viewer, a single click hides it.
class CSnapshotInfoWnd : public CInformationDlg {
    Q_OBJECT
public:
    explicit CSnapshotInfoWnd(QWidget* parent = nullptr);

    static void ShowInformationAtScreenRightBottom(const QString& filePath, QWidget* parent);
    static CSnapshotInfoWnd* Instance();

    void SetFilePath(const QString& filePath);
    QString FilePath() const { return m_strFilePath; }

    // Opens the snapshot viewer for a picture, with the toast's window as parent.
    using Viewer = std::function<void(QWidget* parent, const QString& filePath)>;
    static void SetViewer(Viewer viewer);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_strFilePath;
};
