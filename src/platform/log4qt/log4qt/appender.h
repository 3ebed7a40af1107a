#pragma once

#include "log4qt/layout.h"
#include "log4qt/level.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>

namespace Log4Qt {

// Destination of logging events. Events below the threshold are dropped; writes are
// serialised, so events may come from any thread.
class Appender : public QObject
{
    Q_OBJECT
public:
    explicit Appender(QObject* parent = nullptr) : QObject(parent) {}
    ~Appender() override = default;

    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }

    QSharedPointer<Layout> layout() const;
    void setLayout(const QSharedPointer<Layout>& layout);
    Level threshold() const;
    void setThreshold(Level level);

    virtual void activateOptions() {}
    virtual void close() {}

    void doAppend(const LoggingEvent& event);

protected:
    // Called with the appender's lock held, for events at or above the threshold.
    virtual void append(const LoggingEvent& event) = 0;
    // The event as UTF-8 text through the layout; called with the lock held.
    QByteArray formatted(const LoggingEvent& event) const;

    mutable QMutex m_mutex;

private:
    QSharedPointer<Layout> m_layout;
    Level m_threshold = Level::ALL_INT;
};

} // namespace Log4Qt
