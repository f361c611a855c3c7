// Renders the interface pictures at build time: every line of the icon map
// names a resource picture, the theme or own drawing it comes from, its size
// and an optional colour. SVG drawings become PNG files; a ".gif" resource is
// an animation whose frames are the square cells of a vertical strip drawing.
//
//   IconRender <icon-map> <theme-dir> <own-dir> <out-dir>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Entry {
    QString resource;
    QString source;
    QSize size;
    QColor colour;
    int line = 0;
};

// Theme drawings paint in the colour scheme's text colour; a map colour
// replaces it so an icon stays readable on a dark title bar. A drawing in
// one colour of another kind (a red record dot, a red bin) has that colour
// replaced. A drawing of many colours has no main colour to replace: the
// map giving it one is an error, or the colour would be silently dropped.
QByteArray LoadSvg(const QString& path, const QColor& colour, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray svg = file.readAll();
    if (!colour.isValid())
        return svg;
    const QByteArray name = colour.name().toLatin1();
    static const char* const textColours[] = {"#232629", "#31363b", "#4d4d4d"};
    bool replaced = false;
    for (const char* text : textColours) {
        replaced = replaced || svg.contains(text);
        svg.replace(text, name);
    }
    if (replaced)
        return svg;
    QStringList colours;
    const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{6}\\b"));
    for (auto match = hex.globalMatch(QString::fromLatin1(svg)); match.hasNext();) {
        const QString found = match.next().captured(0).toLower();
        if (!colours.contains(found))
            colours << found;
    }
    if (colours.size() != 1) {
        *error = colours.isEmpty() ? QStringLiteral("the drawing names no colour to replace")
                                   : QStringLiteral("the drawing has %1 colours, none of them its main one")
                                         .arg(colours.size());
        return QByteArray();
    }
    svg.replace(colours.front().toLatin1(), name);
    svg.replace(colours.front().toUpper().toLatin1(), name);
    return svg;
}

// The relative luminance of a colour, as the web's readability rules weigh it.
double Luminance(QRgb colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// A theme icon drawn light for the dark bars shows in the light menus and
// lists too (a live window's menu holds the pictures of its tool bar): on
// their ground it would be lost, a blank where its entry's picture should
// be. Such a picture gets a thin dark edge, the bars' own colour, so that it
// reads on either ground and looks as before on the bars. Light is where
// its strokes, on average, stand from the darkest of those grounds by less
// than 1.4:1.
bool IsLight(const QImage& image)
{
    double weighted = 0.0;
    double total = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double alpha = qAlpha(pixel) / 255.0;
            if (alpha <= 0.0)
                continue;
            // Premultiplied: the colour is the pixel undone of its alpha.
            const QRgb plain = qUnpremultiply(pixel);
            weighted += alpha * Luminance(plain);
            total += alpha;
        }
    if (total <= 0.0)
        return false;
    // The menus' ground runs from rgb(250, 250, 250) down to rgb(200, 200, 200).
    const double lightGround = Luminance(qRgb(200, 200, 200));
    return (lightGround + 0.05) / (weighted / total + 0.05) < 1.4;
}

// The edge is a pixel wide for each 16 pixels of the picture, so that it
// still shows where a menu draws the picture at 16 pixels.
QImage WithDarkEdge(const QImage& image)
{
    const int width = qMax(1, int(std::ceil(qMin(image.width(), image.height()) / 16.0)));
    QImage silhouette = image;
    {
        QPainter painter(&silhouette);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(silhouette.rect(), QColor(0x2b, 0x3a, 0x4a));
    }
    QImage edged(image.size(), QImage::Format_ARGB32_Premultiplied);
    edged.fill(Qt::transparent);
    QPainter painter(&edged);
    for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx)
            if ((dx || dy) && dx * dx + dy * dy <= width * width + 1)
                painter.drawImage(dx, dy, silhouette);
    painter.drawImage(0, 0, image);
    painter.end();
    return edged;
}

QImage Render(QSvgRenderer& renderer, const QSize& size, const QRectF& viewBox)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    renderer.setViewBox(viewBox);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

// GIF: a 256-colour palette (a 6x6x6 cube, a grey ramp, index 255 transparent)
// and LZW codes kept at 9 bits by a clear code every 200 pixels.
class GifWriter {
public:
    explicit GifWriter(const QSize& size) : m_size(size)
    {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    m_palette.push_back(qRgb(r * 51, g * 51, b * 51));
        while (m_palette.size() < 255) {
            int v = int((m_palette.size() - 216) * 255 / 38);
            m_palette.push_back(qRgb(v, v, v));
        }
        m_palette.push_back(qRgb(0, 0, 0));
        Put("GIF89a");
        Word(size.width());
        Word(size.height());
        Byte(0xF7);  // global table of 256 colours
        Byte(255);
        Byte(0);
        for (QRgb c : m_palette) {
            Byte(qRed(c));
            Byte(qGreen(c));
            Byte(qBlue(c));
        }
        // Loop for ever.
        Put("\x21\xFF\x0BNETSCAPE2.0\x03\x01");
        Word(0);
        Byte(0);
    }

    void AddFrame(const QImage& frame, int delayCs)
    {
        Put("\x21\xF9\x04");
        Byte(0x09);  // restore to background, transparent index present
        Word(delayCs);
        Byte(255);
        Byte(0);
        Byte(0x2C);
        Word(0);
        Word(0);
        Word(m_size.width());
        Word(m_size.height());
        Byte(0);
        Byte(8);
        std::vector<int> codes;
        const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int y = 0; y < m_size.height(); ++y)
            for (int x = 0; x < m_size.width(); ++x) {
                if (count++ % 200 == 0)
                    codes.push_back(256);
                codes.push_back(Index(image.pixel(x, y)));
            }
        codes.push_back(257);
        QByteArray packed;
        unsigned bits = 0;
        int used = 0;
        for (int code : codes) {
            bits |= unsigned(code) << used;
            used += 9;
            while (used >= 8) {
                packed.append(char(bits & 0xFF));
                bits >>= 8;
                used -= 8;
            }
        }
        if (used > 0)
            packed.append(char(bits & 0xFF));
        for (int i = 0; i < packed.size(); i += 255) {
            const int n = qMin(255, int(packed.size()) - i);
            Byte(n);
            m_data.append(packed.constData() + i, n);
        }
        Byte(0);
    }

    QByteArray Finish()
    {
        Byte(0x3B);
        return m_data;
    }

private:
    int Index(QRgb pixel) const
    {
        if (qAlpha(pixel) < 128)
            return 255;
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        if (qMax(r, qMax(g, b)) - qMin(r, qMin(g, b)) < 12)
            return 216 + (r + g + b) / 3 * 38 / 255;
        return (r + 25) / 51 * 36 + (g + 25) / 51 * 6 + (b + 25) / 51;
    }
    void Byte(int value) { m_data.append(char(value & 0xFF)); }
    void Word(int value)
    {
        Byte(value);
        Byte(value >> 8);
    }
    void Put(const char* text) { m_data.append(text); }

    QSize m_size;
    std::vector<QRgb> m_palette;
    QByteArray m_data;
};

bool Write(const Entry& entry, const QString& sourcePath, const QString& outPath)
{
    QString error;
    const QByteArray svg = LoadSvg(sourcePath, entry.colour, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "IconRender: line %d: a colour for %s: %s\n", entry.line, qPrintable(sourcePath),
                     qPrintable(error));
        return false;
    }
    QSvgRenderer renderer(svg);
    if (svg.isEmpty() || !renderer.isValid()) {
        std::fprintf(stderr, "IconRender: line %d: cannot read %s\n", entry.line, qPrintable(sourcePath));
        return false;
    }
    QDir().mkpath(QFileInfo(outPath).path());
    const QRectF box = renderer.viewBoxF();
    if (entry.resource.endsWith(".gif")) {
        const int frames = qMax(1, int(box.height() / box.width()));
        GifWriter gif(entry.size);
        for (int i = 0; i < frames; ++i)
            gif.AddFrame(Render(renderer, entry.size, QRectF(box.x(), box.y() + i * box.width(), box.width(), box.width())), 6);
        QFile out(outPath);
        return out.open(QIODevice::WriteOnly) && out.write(gif.Finish()) > 0;
    }
    QImage image = Render(renderer, entry.size, box);
    if (entry.source.startsWith("theme:") && IsLight(image))
        image = WithDarkEdge(image);
    return image.save(outPath, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: IconRender <icon-map> <theme-dir> <own-dir> <out-dir>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString themeDir = QString::fromLocal8Bit(argv[2]);
    const QString ownDir = QString::fromLocal8Bit(argv[3]);
    const QString outDir = QString::fromLocal8Bit(argv[4]);
    QFile map(QString::fromLocal8Bit(argv[1]));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "IconRender: cannot read the icon map\n");
        return 1;
    }
    QTextStream in(&map);
    int line = 0;
    bool ok = true;
    while (!in.atEnd()) {
        const QString text = in.readLine().trimmed();
        ++line;
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const QStringList fields = text.split(QRegularExpression("\\s+"));
        const QStringList size = fields.value(2).split('x');
        Entry entry;
        entry.resource = fields.value(0);
        entry.source = fields.value(1);
        entry.size = QSize(size.value(0).toInt(), size.value(1).toInt());
        entry.colour = QColor(fields.value(3));
        entry.line = line;
        if (fields.size() < 3 || entry.size.isEmpty()) {
            std::fprintf(stderr, "IconRender: line %d: expected <resource> <source> <WxH> [colour]\n", line);
            ok = false;
            continue;
        }
        QString source;
        if (entry.source.startsWith("theme:"))
            source = themeDir + "/" + entry.source.mid(6);
        else if (entry.source.startsWith("own:"))
            source = ownDir + "/" + entry.source.mid(4);
        else {
            std::fprintf(stderr, "IconRender: line %d: a source starts with theme: or own:\n", line);
            ok = false;
            continue;
        }
        ok = Write(entry, source, outDir + "/" + entry.resource) && ok;
    }
    return ok ? 0 : 1;
}
