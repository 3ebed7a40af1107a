#pragma once

#include <string>

// printf-style formatting into UTF-8 text (QString::vasprintf); a null format gives "".
std::string logMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes one line of the player's log: the text, then " ##<function>:<line>##".
void WritePlayerLog(const std::string& text, const char* function, int line);

#define ZV_PLAYER_LOG(...) WritePlayerLog(logMessage(__VA_ARGS__), __FUNCTION__, __LINE__)
