#pragma once

#include "log4qt/loggingevent.h"

#include <QObject>

namespace Log4Qt {

// Turns a logging event into the text of one line (line end included).
class Layout : public QObject
{
    Q_OBJECT
public:
    explicit Layout(QObject* parent = nullptr) : QObject(parent) {}
    ~Layout() override = default;

    virtual QString format(const LoggingEvent& event) const = 0;
    virtual void activateOptions() {}
};

} // namespace Log4Qt
