#pragma once

#include <QStringList>

// Defaults shared by every libVLC instance of the process.
class VlcCommon
{
public:
    // The instance arguments every player starts from. The audio output can be chosen with the
    // environment variable ZV_VLC_AOUT (for example "adummy", libVLC's silent output); when it
    // is unset libVLC picks the best output it finds, or the silent one when the machine has
    // neither a sound server nor a sound device.
    static QStringList args();
};
