#pragma once

#include <QComboBox>
#include <QFileDialog>

#include <functional>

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
    // Asked of each path the chooser gives: a reason refuses it, and the
    // field keeps what it showed and shows the reason at itself.
    void SetCheck(std::function<QString(const QString&)> check);

    // The extension a save name gets from a name filter: "XML(*.xml)" gives
    // ".xml"; empty when the filter names none.
    static QString FilterExtension(const QString& filter);

    void showPopup() override;

    // What the field shows (an editable one while it is not being edited):
    // the path whole where it fits, else its folders cut in their middle, so
    // that its start and its file name show and no part of a letter does;
    // the tool tip has it whole.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowOnly(const QString& path);
    bool Refused(const QStringList& paths);
    // The room the style gives the text of a field that is not editable.
    QRect LabelRoom() const;

    QFileDialog::FileMode m_fileMode = QFileDialog::ExistingFile;
    QString m_strTitle;
    QString m_strFilter;
    QString m_strDirectory;
    std::function<QString(const QString&)> m_check;
};
