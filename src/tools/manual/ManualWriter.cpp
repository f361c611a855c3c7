#include "ManualWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kResolution = 96;  // pixels of the screenshots map one to one
constexpr qreal kFooter = 28;    // room under the text for the page number

struct Chapter {
    QString title;
    std::unique_ptr<QTextDocument> document;
    int firstPage = 0;
};

QFont BodyFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    return font;
}

// Pictures too large for the page shrink, keeping their shape.
bool FitPictures(QTextDocument& document, const QString& folder, const QSizeF& size, QString& error)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString path = QDir(folder).filePath(format.name());
            const QImage image(path);
            if (image.isNull()) {
                error = QStringLiteral("picture %1 could not be read").arg(path);
                return false;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            // At most the text's width and under half a page high, so a
            // picture sits beside the text that tells of it.
            const qreal scale = std::min({1.0, size.width() / image.width(), size.height() * 0.45 / image.height()});
            format.setWidth(image.width() * scale);
            format.setHeight(image.height() * scale);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

// Markdown leaves tables tight and paragraphs close: give them room to read.
void SpaceOut(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorder(0.5);
        format.setBorderBrush(Qt::gray);
        format.setBorderCollapse(true);
        format.setTopMargin(4);
        format.setBottomMargin(8);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat head = cell.format();
            head.setBackground(QColor(0xe8, 0xec, 0xf0));
            cell.setFormat(head);
        }
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextCursor(block).currentTable())
            continue;
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        format.setTopMargin(level == 0 ? 0 : level == 1 ? 4 : 14);
        format.setBottomMargin(level == 0 ? 7 : 5);
        QTextCursor(block).setBlockFormat(format);
    }
}

std::unique_ptr<QTextDocument> NewDocument(const QSizeF& page)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(BodyFont());
    document->setDocumentMargin(0);
    document->setPageSize(page);
    document->setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
    return document;
}

void PaintPages(QPainter& painter, QPdfWriter& writer, QTextDocument& document, const QSizeF& page,
                int& pageNumber)
{
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (pageNumber > 1)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        document.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
        painter.setFont(BodyFont());
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(0, page.height(), page.width(), kFooter), Qt::AlignCenter,
                         QString::number(pageNumber));
        ++pageNumber;
    }
}

}  // namespace

bool ManualWriter::Write(const QStringList& chapterFiles, const QString& output)
{
    m_error.clear();
    // A half-written manual never stands under the final name.
    const QString partial = output + QStringLiteral(".part");
    if (!WritePdf(chapterFiles, partial)) {
        QFile::remove(partial);
        return false;
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        m_error = QStringLiteral("%1 could not be written").arg(output);
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool ManualWriter::WritePdf(const QStringList& chapterFiles, const QString& partial)
{
    QPdfWriter writer(partial);
    writer.setTitle(QStringLiteral("Zelvio User Manual"));
    writer.setCreator(QStringLiteral("Zelvio"));
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 16, 18, 12), QPageLayout::Millimeter);
    const QRectF paint = writer.pageLayout().paintRectPixels(kResolution);
    const QSizeF page(paint.width(), paint.height() - kFooter);

    std::vector<Chapter> chapters;
    for (const QString& path : chapterFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("%1 could not be read: %2").arg(path, file.errorString());
            return false;
        }
        Chapter chapter;
        chapter.document = NewDocument(page);
        chapter.document->setMarkdown(QString::fromUtf8(file.readAll()));
        if (!FitPictures(*chapter.document, QFileInfo(path).absolutePath(), page, m_error))
            return false;
        SpaceOut(*chapter.document);
        chapter.title = chapter.document->begin().text();
        chapters.push_back(std::move(chapter));
    }

    // The contents page comes first, so each chapter starts one page on.
    int next = 2;
    for (Chapter& chapter : chapters) {
        chapter.firstPage = next;
        next += chapter.document->pageCount();
    }
    QString contents = QStringLiteral("# Zelvio User Manual\n\n## Contents\n\n| Chapter | Page |\n|---|---:|\n");
    for (const Chapter& chapter : chapters)
        contents += QStringLiteral("| %1 | %2 |\n").arg(chapter.title).arg(chapter.firstPage);
    std::unique_ptr<QTextDocument> front = NewDocument(page);
    front->setMarkdown(contents);
    SpaceOut(*front);

    QPainter painter;
    if (!painter.begin(&writer)) {
        m_error = QStringLiteral("%1 could not be written").arg(partial);
        return false;
    }
    int pageNumber = 1;
    PaintPages(painter, writer, *front, page, pageNumber);
    for (Chapter& chapter : chapters)
        PaintPages(painter, writer, *chapter.document, page, pageNumber);
    if (!painter.end()) {
        m_error = QStringLiteral("%1 could not be written").arg(partial);
        return false;
    }
    return true;
}
