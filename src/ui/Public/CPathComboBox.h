#pragma once

#include <QComboBox>
#include <QFileDialog>

// A path field: opening it runs a file or folder chooser and shows the chosen
// path (or paths) as its items.
class CPathComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CPathComboBox(QWidget* parent = nullptr);

    // Saving a file, one existing file (the start), a folder, several files.
    void SetFileMode(QFileDialog::FileMode mode);
    QFileDialog::FileMode FileMode() const { return m_fileMode; }
    void SetPathTitle(const QString& title);
    void SetFilter(const QString& filter);
    void SetDirectory(const QString& directory);

    // The extension a save name gets from a name filter: "XML(*.xml)" gives
    // ".xml"; empty when the filter names none.
    static QString FilterExtension(const QString& filter);

    void showPopup() override;

    // What an editable field shows while it is not being edited: the path
    // whole where it fits, else cut in its middle, so that neither its start
    // nor its file name shows a part of a letter; the tool tip has it whole.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowOnly(const QString& path);

    QFileDialog::FileMode m_fileMode = QFileDialog::ExistingFile;
    QString m_strTitle;
    QString m_strFilter;
    QString m_strDirectory;
};
