#pragma once

#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTranslator>

// One language record: its key, locale, the two translators (the program's own
// and Qt's) and the splash picture. The record owns both translators.
class ClientLanguageProperty {
public:
    ClientLanguageProperty() = default;
    virtual ~ClientLanguageProperty();
    ClientLanguageProperty(const ClientLanguageProperty&) = delete;
    ClientLanguageProperty& operator=(const ClientLanguageProperty&) = delete;

    void SetKey(int key) { m_key = key; }
    void SetLocale(const QLocale& locale) { m_locale = locale; }
    void SetTranslator(QTranslator* translator) { m_translator = translator; }
    void SetQtTranslator(QTranslator* translator) { m_qtTranslator = translator; }
    // The picture is read when the splash screen asks for it: a run shows
    // one language's picture, and each takes a decoding of its own.
    void SetSplashPixmapName(const QString& name) { m_splashPixmapName = name; }
    QPixmap SplashPixmap() const { return m_splashPixmapName.isEmpty() ? QPixmap() : QPixmap(m_splashPixmapName); }

    int m_key = -1;
    QLocale m_locale;
    QPointer<QTranslator> m_translator;
    QPointer<QTranslator> m_qtTranslator;
    QString m_splashPixmapName;
};
