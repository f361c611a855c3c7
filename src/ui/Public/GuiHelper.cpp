#include "GuiHelper.h"

#include "CTextCodec.h"
#include "ClientConfig/ClientConfigMgr.h"

#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "Public/Utility.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QModelIndex>
#include <QPalette>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <cstring>

namespace qZelvio {

namespace {

std::atomic<const CTextCodec*> g_guiTextCodec{CTextCodec::ForLocale()};

const CTextCodec* ChosenCodec(bool device)
{
    ClientConfigMgr* settings = Zelvio::CSingleton<ClientConfigMgr>::Instance();
    return device ? settings->GetDeviceCodec() : settings->GetLocaleCodec();
}

bool IsDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A run of decimal digits as a number; false for anything else. Long runs of
// leading zeros are fine, values are capped so they cannot overflow.
bool ToDecimal(QStringView text, unsigned& value)
{
    if (!IsDigits(text))
        return false;
    unsigned long long number = 0;
    for (QChar c : text) {
        number = number * 10 + unsigned(c.unicode() - '0');
        if (number > 0xFFFFFFFFull)
            return false;
    }
    value = unsigned(number);
    return true;
}

bool ToHexGroup(const QString& text)
{
    if (text.isEmpty())
        return false;
    unsigned long long number = 0;
    for (QChar c : text) {
        int digit;
        ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            return false;
        number = number * 16 + unsigned(digit);
        if (number > 0xFFFF)
            return false;
    }
    return true;
}

// The four numbers of a text that begins like a dotted IPv4 address.
bool LeadingIpv4Numbers(const QString& text, unsigned numbers[4])
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)"));
    QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!ToDecimal(match.captured(i + 1), numbers[i]))
            return false;
    }
    return true;
}

bool IsIpv4MulticastPrefix(const QString& text)
{
    unsigned numbers[4];
    if (!LeadingIpv4Numbers(text, numbers))
        return false;
    for (unsigned number : numbers) {
        if (number >= 256)
            return false;
    }
    return numbers[0] >= 224 && numbers[0] <= 239;
}

}  // namespace

void InitGuiTextCodec(const CTextCodec* codec)
{
    g_guiTextCodec.store(codec);
}

const CTextCodec* GetGuiTextCodec()
{
    return g_guiTextCodec.load();
}

QString ConvertToUnicode(const char* text, bool device)
{
    if (!text)
        return QString();
    const int length = int(strlen(text));
    if (const CTextCodec* codec = ChosenCodec(device))
        return codec->ToUnicode(text, length);
    return QString::fromUtf8(text, length);
}

std::string BusinessTextToUtf8(const std::string& text)
{
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    if (bytes.isValidUtf8())
        return text;
    static const CTextCodec* const gbk = CTextCodec::ForName("GBK");
    if (!gbk)
        return text;
    return gbk->ToUnicode(text.data(), int(text.size())).toStdString();
}

std::string ConvertFromUnicodeQString(const QString& text, bool device)
{
    const CTextCodec* codec = ChosenCodec(device);
    QByteArray bytes = codec ? codec->FromUnicode(text) : text.toUtf8();
    // Taken up to the first zero byte, as a C string would be.
    return std::string(bytes.constData());
}

QByteArray ConvertFromUnicodeByteArray(const QString& text, bool device)
{
    if (const CTextCodec* codec = ChosenCodec(device))
        return codec->FromUnicode(text);
    return text.toLocal8Bit();
}

bool DeviceCanStore(const QString& text)
{
    // The way there and back that every device text takes.
    return ConvertToUnicode(ConvertFromUnicodeByteArray(text, true).constData(), true) == text;
}

QString DeviceCannotStoreMessage()
{
    return QCoreApplication::translate("CDeviceConfig", "This text contains characters the device cannot store.");
}

QString DeviceNameCannotStoreMessage()
{
    return QCoreApplication::translate(
        "CDeviceConfig", "Device name contains characters the device cannot store.");
}

namespace {

// The four numbers of a dotted address, none above 255 and the last not 0.
// Read in place: the device list reads every device's address at start.
bool Ip4Numbers(QStringView text, unsigned (&numbers)[4])
{
    int count = 0;
    for (QStringView part : text.tokenize(u'.', Qt::KeepEmptyParts)) {
        if (count == 4 || !ToDecimal(part, numbers[count]) || numbers[count] > 255)
            return false;
        ++count;
    }
    return count == 4 && numbers[3] != 0;
}

}  // namespace

bool ParseIp4(const QString& text)
{
    unsigned numbers[4];
    return Ip4Numbers(text, numbers);
}

bool IsMistypedIp4(const QString& text)
{
    static const QRegularExpression dottedNumbers(QStringLiteral("^[0-9]*(\\.[0-9]*)+$"));
    return dottedNumbers.match(text).hasMatch() && !ParseIp4(text);
}

bool IsAvailableIpv4(const QString& text)
{
    if (!ParseIp4(text))
        return false;
    unsigned first = 0;
    ToDecimal(text.section(QLatin1Char('.'), 0, 0), first);
    return first >= 1 && first <= 223;
}

bool ParseIpv4Multicast(const QString& text)
{
    return IsIpv4MulticastPrefix(text);
}

bool ParseIpv6(const QString& input)
{
    QString text = input;
    const int zone = text.lastIndexOf(QLatin1Char('%'));
    if (zone >= 0)
        text.truncate(zone);

    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    const int count = int(parts.size());
    if (count < 3 || count > 8)
        return false;

    int doubleColons = 0;
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(':') && text.at(i + 1) == QLatin1Char(':'))
            ++doubleColons;
    }
    if (count == 8 && doubleColons >= 2)
        return false;
    if (doubleColons != 1) {
        const int needed = text.contains(QLatin1Char('.')) ? 7 : 8;
        if (count < needed)
            return false;
    }

    for (int i = count - 1; i >= 0; --i) {
        const QString& part = parts.at(i);
        if (part.isEmpty()) {
            if (i == count - 1 && !parts.at(i - 1).isEmpty())
                return false;
            if (i == 0 && !parts.at(1).isEmpty())
                return false;
            continue;
        }
        if (ToHexGroup(part))
            continue;
        // An embedded IPv4 address may only stand last.
        if (i != count - 1 || !ParseIp4(part))
            return false;
    }
    return true;
}

bool ParseIpv6Multicast(const QString& text)
{
    return ParseIpv6(text);
}

bool IsMulticast(const QString& text)
{
    return ParseIpv6(text) || IsIpv4MulticastPrefix(text);
}

bool IsNetMask(const QString& text)
{
    static const QStringList masks = [] {
        const int leading[] = {254, 252, 248, 240, 224, 192, 128, 0};
        const int last[] = {252, 248, 240, 224, 192, 128, 0};
        QStringList list;
        for (int x : leading) {
            list << QStringLiteral("%1.0.0.0").arg(x) << QStringLiteral("255.%1.0.0").arg(x)
                 << QStringLiteral("255.255.%1.0").arg(x);
        }
        for (int y : last)
            list << QStringLiteral("255.255.255.%1").arg(y);
        return list;
    }();
    return masks.contains(text);
}

bool ParseMacAddress(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}")));
    return pattern.match(text).hasMatch();
}

bool IsInputValid(const QString& text)
{
    static const QRegularExpression forbidden = [] {
        const char* const characters[] = {"/", "\\", ":", "*", "?", "\"", "<", ">", "|", "'"};
        QStringList escaped;
        for (const char* c : characters)
            escaped << QRegularExpression::escape(QString::fromLatin1(c));
        return QRegularExpression(QLatin1Char('(') + escaped.join(QLatin1Char('|')) + QLatin1Char(')'));
    }();
    return !forbidden.match(text).hasMatch();
}

QString IPToFullString(const QString& text)
{
    unsigned numbers[4];
    if (!Ip4Numbers(text, numbers))
        return QString();
    QString full(15, Qt::Uninitialized);
    QChar* out = full.data();
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            *out++ = u'.';
        *out++ = QChar(u'0' + numbers[i] / 100);
        *out++ = QChar(u'0' + numbers[i] / 10 % 10);
        *out++ = QChar(u'0' + numbers[i] % 10);
    }
    return full;
}

QString GetFileSize(unsigned long long bytes)
{
    const unsigned long long kib = 1024ull, mib = kib << 10, gib = mib << 10, tib = gib << 10;
    // The default locale's decimal point, without group separators.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (bytes >= tib)
        return QStringLiteral("%1 TB").arg(locale.toString(double(bytes) / double(tib), 'f', 3));
    if (bytes >= gib)
        return QStringLiteral("%1 GB").arg(locale.toString(double(bytes) / double(gib), 'f', 2));
    if (bytes >= mib)
        return QStringLiteral("%1 MB").arg(locale.toString(double(bytes) / double(mib), 'f', 1));
    if (bytes >= kib)
        return QStringLiteral("%1 KB").arg(locale.toString(bytes / kib));
    return QStringLiteral("%1 bytes").arg(locale.toString(bytes));
}

bool ParseMonthValid(int month, int day)
{
    if (month == 2 && (day == 30 || day == 31))
        return false;
    if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11))
        return false;
    return true;
}

void GetShowWindowsSize(int srcWidth, int srcHeight, int boxWidth, int boxHeight, int& outWidth, int& outHeight)
{
    if (srcWidth <= 0 || srcHeight <= 0) {
        outWidth = boxWidth;
        outHeight = boxHeight;
        return;
    }
    // 64-bit products: a large picture in a large box must not overflow.
    const long long width = (long long)boxHeight * srcWidth / srcHeight;
    if (width < boxWidth) {
        outWidth = int(width);
        outHeight = boxHeight;
    } else {
        outWidth = boxWidth;
        outHeight = int((long long)srcHeight * boxWidth / srcWidth);
    }
}

QPoint GetAvailablePoint(const QPoint& point)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return point;
    for (QScreen* screen : screens) {
        if (screen->availableGeometry().contains(point))
            return point;
    }
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    return QPoint(qBound(area.left(), point.x(), area.right()), qBound(area.top(), point.y(), area.bottom()));
}

QWidget* GetIndependentWindow(QWidget* widget)
{
    return widget ? widget->window() : nullptr;
}

void SetShown(QWidget* widget, bool shown)
{
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

void BringTabForward(QWidget* field)
{
    // A tab widget holds its pages in a stack of its own.
    for (QWidget* page = field; page && !page->isWindow(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

bool SortIndexByRow(const QModelIndex& first, const QModelIndex& second)
{
    return first.row() < second.row();
}

void SelectNewestRow(QAbstractItemView* view, QSortFilterProxyModel* proxy)
{
    QItemSelectionModel* selection = view->selectionModel();
    QAbstractItemModel* source = proxy->sourceModel();
    if (!selection || !source)
        return;
    const QModelIndex newest = proxy->mapFromSource(source->index(source->rowCount() - 1, 0));
    if (!newest.isValid()) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(newest, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool IsNeedlessActivationRepaint(const QAbstractItemView* view, const QEvent* event)
{
    const QEvent::Type type = event->type();
    return (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)
           && view->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

QRegion RoundedTopRect(const QRect& rect, int r)
{
    QRegion region(rect.adjusted(0, r, 0, 0));
    region += QRegion(rect.adjusted(r, 0, -r, 0));
    region += QRegion(QRect(rect.left(), rect.top(), 2 * r, 2 * r), QRegion::Ellipse);
    region += QRegion(QRect(rect.right() - 2 * r + 1, rect.top(), 2 * r, 2 * r), QRegion::Ellipse);
    return region;
}

QRegion RoundedRect(const QRect& rect, int r)
{
    QRegion region(rect.adjusted(r, 0, -r, 0));
    region += QRegion(rect.adjusted(0, r, 0, -r));
    region += QRegion(QRect(rect.left(), rect.top(), 2 * r, 2 * r), QRegion::Ellipse);
    region += QRegion(QRect(rect.right() - 2 * r + 1, rect.top(), 2 * r, 2 * r), QRegion::Ellipse);
    region += QRegion(QRect(rect.left(), rect.bottom() - 2 * r + 1, 2 * r, 2 * r), QRegion::Ellipse);
    region += QRegion(QRect(rect.right() - 2 * r + 1, rect.bottom() - 2 * r + 1, 2 * r, 2 * r), QRegion::Ellipse);
    return region;
}

QString GetTargetPath()
{
    QString dir = QString::fromLocal8Bit(Zelvio::g_struStrResource.strAppDir.c_str());
    if (dir.isEmpty())
        dir = QString::fromLocal8Bit(Zelvio::GetCurExeDir().c_str());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString GetResources()
{
    return GetTargetPath() + QStringLiteral("../Resources/");
}

QString GetTargetPathFile(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return GetTargetPath() + name;
}

QString GetStartFolder(const QString& path)
{
    const QString home = GetTargetPath();
    if (path.trimmed().isEmpty())
        return QFileInfo::exists(home + QStringLiteral("Share")) ? home + QStringLiteral("Share/") : home;
    QFileInfo at(GetTargetPathFile(path));
    if (at.exists())
        return at.absoluteFilePath();
    for (QString folder = at.absolutePath(); !folder.isEmpty() && !QDir(folder).isRoot();
         folder = QFileInfo(folder).path()) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder) + QLatin1Char('/');
    }
    return home;
}

QStringList GetDragFiles(const QMimeData* data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

QPixmap QStringCovertPixmap(const QString& path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    QImage image(path);
    pixmap = QPixmap::fromImage(image, Qt::OrderedDither | Qt::OrderedAlphaDither);
    if (!pixmap.isNull())
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}

namespace {

// Every icon a start makes would read its file again: pages of play windows,
// strips and menus show the same few pictures hundreds of times. A copy of
// a kept icon shares its pictures.
QHash<QString, QIcon>& IconCache()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

// The pictures go with the application that made them.
void ClearIconCache()
{
    IconCache().clear();
}

}  // namespace

QIcon CachedIcon(const QString& path)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return QIcon(path);
    QHash<QString, QIcon>& icons = IconCache();
    if (const auto found = icons.constFind(path); found != icons.constEnd())
        return *found;
    const QPixmap pixmap = QStringCovertPixmap(path);
    if (pixmap.isNull())
        return QIcon();
    if (icons.isEmpty())
        qAddPostRoutine(ClearIconCache);
    const QIcon icon(pixmap);
    icons.insert(path, icon);
    return icon;
}

QIcon CreateIconSet(const QString& fileName)
{
    static const char* const folders[] = {":/images/", ":/images/public/", ":/images/ControlPanel/",
                                          ":/images/MenuBar/", ":/images/AlarmEvent/", ":/images/Tab/"};
    for (const char* folder : folders) {
        const QString path = QLatin1String(folder) + fileName;
        if (QFile::exists(path))
            return CachedIcon(path);
    }
    return QIcon();
}

namespace {

int LabelRoom(const QLabel* label)
{
    return qMax(label->contentsRect().width() - 2 * qMax(label->margin(), 0) - qMax(label->indent(), 0), 0);
}

void SetShownText(QLabel* label, const QString& shown, const QString& text)
{
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

}  // namespace

void SetElidedText(QLabel* label, const QString& text, Qt::TextElideMode mode)
{
    SetShownText(label, label->fontMetrics().elidedText(text, mode, LabelRoom(label)), text);
}

QString ElidedPath(const QFontMetrics& metrics, const QString& path, int width)
{
    width = qMax(width, 0);
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Cut in the middle as long as that keeps the file name.
    const QString middle = metrics.elidedText(path, Qt::ElideMiddle, width);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || middle.endsWith(path.mid(slash)))
        return middle;
    // Else the folders alone are cut, where the file name leaves room.
    const QString name = path.mid(slash + 1);
    // A pixel spare: the two parts drawn as one may round up.
    const int room = width - metrics.horizontalAdvance(name) - 1;
    if (room < metrics.horizontalAdvance(QStringLiteral("/\u2026/")))
        return middle;
    const QString folders = metrics.elidedText(path.left(slash + 1), Qt::ElideMiddle, room);
    return folders.isEmpty() ? middle : folders + name;
}

void SetElidedPath(QLabel* label, const QString& path)
{
    SetShownText(label, ElidedPath(label->fontMetrics(), path, LabelRoom(label)), path);
}

int FieldWidthFor(QLineEdit* field, const QString& text)
{
    // The style sheet's borders and padding count.
    field->ensurePolished();
    // The text, two pixels each side, the cursor and the text margins, in
    // the style's frame, as the field sizes itself.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QMargins margins = field->textMargins();
    const QSize contents(field->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right(),
                         field->fontMetrics().height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width();
}

void ShowInField(QLineEdit* field, const QString& text, int most)
{
    field->setText(text);
    field->setCursorPosition(0);
    const int needed = FieldWidthFor(field, text);
    if (needed > field->minimumWidth())
        field->setMinimumWidth(qMin(needed, most));
    field->setToolTip(needed > most ? text : QString());
}

}  // namespace qZelvio
