#pragma once

// A single instance created and owned by someone else (a Qt parent), reached
// by every caller through the one static pointer.
template <class T>
class CObjectSingleton {
public:
    static T* m_sInstance;

protected:
    CObjectSingleton() = default;
    ~CObjectSingleton() = default;
};

template <class T>
T* CObjectSingleton<T>::m_sInstance = nullptr;
