#pragma once

#include <QString>

namespace Log4Qt {

// Severity of a logging event; larger values are more severe.
class Level
{
public:
    enum Value {
        ALL_INT = 0,
        DEBUG_INT = 10000,
        INFO_INT = 20000,
        WARN_INT = 30000,
        ERROR_INT = 40000,
        FATAL_INT = 50000,
        OFF_INT = 60000
    };

    constexpr Level(Value value = DEBUG_INT) : m_value(value) {}

    constexpr Value toInt() const { return m_value; }
    // Upper-case name as written in a log line ("DEBUG", "INFO", "WARN", "ERROR", ...).
    QString toString() const;

    constexpr bool operator==(Level other) const { return m_value == other.m_value; }
    constexpr bool operator!=(Level other) const { return m_value != other.m_value; }
    constexpr bool operator<(Level other) const { return m_value < other.m_value; }
    constexpr bool operator>=(Level other) const { return m_value >= other.m_value; }

private:
    Value m_value;
};

} // namespace Log4Qt
