#pragma once

#include "VlcEnums.h"
#include "VlcHandles.h"

#include <QObject>
#include <QStringList>

#include <atomic>

// One libVLC instance. core() is null when libVLC could not start with the arguments given.
class VlcInstance : public QObject
{
    Q_OBJECT
public:
    VlcInstance(const QStringList& args, QObject* parent = nullptr);
    ~VlcInstance() override;

    libvlc_instance_t* core() const { return m_core.get(); }
    bool status() const { return m_core != nullptr; }

    // Messages of libVLC at this level and above go to Qt's message log; the rest is dropped.
    void setLogLevel(Vlc::LogLevel level);
    Vlc::LogLevel logLevel() const { return static_cast<Vlc::LogLevel>(m_logLevel.load()); }

    static QString version();

private:
    VlcInstanceRef m_core;
    std::atomic<int> m_logLevel{Vlc::ErrorLevel};
};
