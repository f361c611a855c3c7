#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <string>

class QAbstractItemView;
class QEvent;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QMimeData;
class QModelIndex;
class QSortFilterProxyModel;
class QWidget;

namespace qZelvio {

class CTextCodec;

// The interface text codec: the locale's until start-up installs the settings'.
void InitGuiTextCodec(const CTextCodec* codec);
const CTextCodec* GetGuiTextCodec();

// Between Qt texts and the business layer's 8-bit strings, in the locale codec
// or, with `device`, the code page of texts stored on devices. Any thread.
QString ConvertToUnicode(const char* text, bool device = false);
std::string ConvertFromUnicodeQString(const QString& text, bool device = false);
QByteArray ConvertFromUnicodeByteArray(const QString& text, bool device = false);
// True when the devices' code page holds every character of text, so that
// it reaches a device as typed.
bool DeviceCanStore(const QString& text);
// The refusal of a typed device text that DeviceCanStore refuses; it stands
// beside the field, so only a device's name says what the text is.
QString DeviceCannotStoreMessage();
QString DeviceNameCannotStoreMessage();
// A business layer's text (a Zelvio::CError's, for one) for the log or the
// screen, in UTF-8: the few Chinese texts of the business layer are in GBK,
// the rest already reads as UTF-8 and stays as it is.
std::string BusinessTextToUtf8(const std::string& text);

// Checks of typed values.
bool ParseIp4(const QString& text);
// Digits and dots that are no IPv4 address: a mistyped address, never a
// domain name.
bool IsMistypedIp4(const QString& text);
bool IsAvailableIpv4(const QString& text);
bool ParseIpv4Multicast(const QString& text);
bool ParseIpv6(const QString& text);
bool ParseIpv6Multicast(const QString& text);
bool IsMulticast(const QString& text);
bool IsNetMask(const QString& text);
bool ParseMacAddress(const QString& text);
// No slash, backslash, colon, asterisk, question mark, double quote, angle
// brackets, vertical bar or apostrophe (names of devices, groups, users, files).
bool IsInputValid(const QString& text);

// Each part of an IPv4 address as three digits, so addresses sort as text.
QString IPToFullString(const QString& text);
QString GetFileSize(unsigned long long bytes);
bool ParseMonthValid(int month, int day);
// Fits a picture into a box keeping its aspect ratio.
void GetShowWindowsSize(int srcWidth, int srcHeight, int boxWidth, int boxHeight, int& outWidth, int& outHeight);
// The point, moved into the available area of a screen when it lies outside all.
QPoint GetAvailablePoint(const QPoint& point);
QWidget* GetIndependentWindow(QWidget* widget);
// As widget->setVisible(shown), but only on a change: a widget already due to
// show with its parent, shown by hand, would have it and all it holds styled
// at once, even on a page that is never opened.
void SetShown(QWidget* widget, bool shown);
// Turns every tab widget between the field and its window to the tab the
// field lies on, so that a tip pointing at it is seen.
void BringTabForward(QWidget* field);
bool SortIndexByRow(const QModelIndex& first, const QModelIndex& second);
// Makes the row a proxy shows for the source model's last row current and the
// only one selected: lists append what is added, and a sorted view shows it
// wherever its key puts it. Nothing is selected when the filter hides it.
void SelectNewestRow(QAbstractItemView* view, QSortFilterProxyModel* proxy);
// An item view repaints its whole viewport when its window becomes active or
// inactive, for the inactive colours; true for such an event when the view's
// palette has the same colours in both, so the repaint would change nothing
// (as a plain widget decides). A modal dialog's opening and closing would
// otherwise repaint every list and tree of the window under it twice.
bool IsNeedlessActivationRepaint(const QAbstractItemView* view, const QEvent* event);
QRegion RoundedTopRect(const QRect& rect, int radius);
QRegion RoundedRect(const QRect& rect, int radius);

// The application directory with a trailing "/".
QString GetTargetPath();
QString GetResources();
// A relative name beside the executable; an absolute path as it is.
QString GetTargetPathFile(const QString& name);
// Where a file chooser starts for the path: the path itself when it exists,
// else its nearest existing folder, else the application directory. An
// empty path starts in the application's "Share/" folder when there is one.
// A chooser given a missing folder opens in the working directory instead.
QString GetStartFolder(const QString& path);

QStringList GetDragFiles(const QMimeData* data);
// An image file through the application's pixmap cache.
QPixmap QStringCovertPixmap(const QString& path);
// The icon of an image file, read once and shared: the many pages, play
// windows and menus show the same pictures. A file that does not load gives
// a null icon and is read again next time. Off the GUI thread the file is
// read each time.
QIcon CachedIcon(const QString& path);
// The icon of a picture found by file name in the resource picture folders,
// searched in a fixed order; a null icon when none holds it.
QIcon CreateIconSet(const QString& fileName);

// Shows the text in the label cut with an ellipsis (at its right, or where
// the mode says) to the label's width, the whole text as its tool tip where
// it is cut; called again when the label's width changes.
void SetElidedText(QLabel* label, const QString& text, Qt::TextElideMode mode = Qt::ElideRight);
// A path cut to width: its folders in their middle, so that its start and
// its file name show; a file name too long for that is cut in its middle too.
QString ElidedPath(const QFontMetrics& metrics, const QString& path, int width);
// As SetElidedText, with the text a path cut by ElidedPath.
void SetElidedPath(QLabel* label, const QString& path);
// The width a field takes to show the text whole in its frame.
int FieldWidthFor(QLineEdit* field, const QString& text);
// Puts the text into a field the user does not type into, shown from its
// start; the field widens to it up to most pixels and shows it whole in its
// tool tip beyond that.
void ShowInField(QLineEdit* field, const QString& text, int most);

}  // namespace qZelvio
