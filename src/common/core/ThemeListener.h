#pragma once

#include "zvcore_global.h"

#include <QObject>
#include <QString>

class QDBusVariant;

// Reports the desktop's light/dark appearance changes: it listens to the colour-scheme
// setting of the desktop portal on the session bus and emits SignalThemeChanged, queued, once
// per change. Without a session bus it stays silent.
class ZVCORE_EXPORT ThemeListener : public QObject
{
    Q_OBJECT
public:
    explicit ThemeListener(QObject* parent = nullptr);
    ~ThemeListener() override;

    bool IsListening() const { return m_listening; }

signals:
    void SignalThemeChanged();

private slots:
    void SlotSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    bool m_listening = false;
};
