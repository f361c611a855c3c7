#pragma once

#include "CObjectSingleton.h"

#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <type_traits>

// The one way any thread shows something to the operator outside its own
// window: the warning box, the text and snapshot toasts, an entry of the event
// list, or the text of a business object's last error. Calls from other
// threads copy their arguments into queued signals and return at once; the
// toasts and the box are only touched on the GUI thread, in call order.
class CBusinessInterfaceMgr : public QObject, public CObjectSingleton<CBusinessInterfaceMgr> {
    Q_OBJECT
public:
    explicit CBusinessInterfaceMgr(QObject* parent = nullptr);
    ~CBusinessInterfaceMgr() override;

    void ShowMessageInfo(const QString& strTitle, const QString& strContent, QWidget* pParent);
    void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool isPath);
    void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    void HideInformation();
    void ShowEventInformation(const QString& text, bool flag);
    void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent, bool flag);
    // The toast, and the toast with its event, through the presenter if one is up.
    static void Toast(const QString& text, QWidget* parent);
    static void ToastAndEvent(const QString& text, QWidget* parent);
    // detail: what the error concerns (a path), for the texts that name it.
    QString GetLastErrorInfo(uint32_t moduleCode, uint32_t errorCode, const QString& title, const QString& text,
                             const QString& detail = QString()) const;
    void ShowLastErrorInfo(uint32_t moduleCode, uint32_t errorCode, const QString& title, const QString& text,
                           QWidget* parent, const QString& detail = QString());

    // A business object by pointer (null shows nothing) or by handle (an empty
    // handle throws before anything is shown), with the detail of its last
    // error where it keeps one.
    template <class T>
    void ShowLastErrorInfo(T* object, const QString& title, const QString& text, QWidget* parent)
    {
        if (object)
            ShowLastErrorCode(object->GetLastErrorCode(), DetailOf(object), title, text, parent);
    }
    template <class T>
    void ShowLastErrorInfo(const Zelvio::CHandle<T>& object, const QString& title, const QString& text,
                           QWidget* parent)
    {
        // One read of the handle's object for both.
        const auto target = object.operator->();
        ShowLastErrorCode(target->GetLastErrorCode(), DetailOf(target.get()), title, text, parent);
    }

    // The event list the entries go to; without one they are dropped. The
    // receiver is called on the calling thread and hands the row over itself.
    using EventSink = std::function<void(const QString& text, const QDateTime& time, bool flag)>;
    // Returns a token of this installation; the sink it replaced goes to
    // previous when asked for.
    static quint64 SetEventSink(EventSink sink, EventSink* previous = nullptr);
    // Puts previous back, but only while the sink of that token is still the
    // one installed: a later owner's sink stays.
    static void RestoreEventSink(quint64 token, EventSink previous);

signals:
    void SignalShowInformationAtScreenRightBottom(QString, QWidget*, bool);
    void SignalHideInformation();
    void SignalShowSnapshotAtScreenRightBottom(QString, QWidget*);
    void SignalShowMessageInfo(QString strTitle, QString strContent, QWidget* pParent);

private slots:
    void OnShowInformationAtScreenRightBottom(QString text, QWidget* parent, bool isPath);
    void OnHideInformation();
    void OnShowSnapshotAtScreenRightBottom(QString path, QWidget* parent);
    void OnSignalShowMessageInfo(QString strTitle, QString strContent, QWidget* pParent);

private:
    void ShowLastErrorCode(uint64_t code, const QString& detail, const QString& title, const QString& text,
                           QWidget* parent);
    template <class T>
    static QString DetailOf(const T* object)
    {
        if constexpr (std::is_base_of_v<Zelvio::CBaseErrorCode, T>)
            return QString::fromStdString(object->GetLastErrorDetail());
        else
            return QString();
    }
    // The parent travels as a plain pointer; it is used only while it is still
    // a live widget of this thread.
    static QWidget* LiveWidget(QWidget* widget);
};
