#pragma once

#include <QMutex>
#include <QMutexLocker>

// The interface side's one instance of T, created on the first Instance()
// call under a QMutex and deleted at process exit.
template <class T>
class CUiSingleton {
public:
    static T* Instance()
    {
        static QMutex mutex;
        QMutexLocker locker(&mutex);
        static T* instance = nullptr;
        if (!instance) {
            static T object;
            instance = &object;
        }
        return instance;
    }

protected:
    CUiSingleton() = default;
    ~CUiSingleton() = default;
};
