#pragma once

#include <QString>
#include <QStringList>

// Lays out the manual's Markdown chapters, with their pictures, into one PDF:
// a title and contents page, then each chapter from a new page, every page
// numbered at its foot.
class ManualWriter {
public:
    // Chapters are Markdown files read in the order given; their pictures are
    // found relative to each chapter's folder.
    bool Write(const QStringList& chapters, const QString& output);
    QString Error() const { return m_error; }

private:
    bool WritePdf(const QStringList& chapters, const QString& partial);

    QString m_error;
};
