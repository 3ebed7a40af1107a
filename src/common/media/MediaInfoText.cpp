/*
 * Puts media values into the texts and map entries that are shown to the user, and reads a few
 * numbers from a file's streams. The functions keep no state between calls. The formatters work on
 * their arguments alone, while AddFileFacts looks at the file system and ProbeStreamFacts opens
 * the media.
 */
#include "MediaInfoText.h"

#include "MediaInput.h"

#include <QFileInfo>
#include <QUrl>

#include <numeric>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace MediaInfoText {

void AddFileFacts(QVariantMap& map, const QString& path)
{
    const QUrl url(path, QUrl::TolerantMode);
    // An existing file wins over any reading as a URL, so a file name that looks like one stays
    // local. A scheme of one letter is taken for a drive: "C:/clip.mkv" parses with the scheme "c"
    // and must not count as remote.
    const bool remote = !QFileInfo::exists(path) && url.isValid() && !url.scheme().isEmpty()
                        && !url.isLocalFile() && url.scheme().size() > 1;
    if (remote) {
        // A network location has a name and a format but no size, and its path is the URL.
        const QString name = url.fileName();
        map.insert(QStringLiteral("file_name"), name);
        map.insert(QStringLiteral("format"), QFileInfo(name).suffix());
        map.insert(QStringLiteral("file_size"), qint64(0));
        map.insert(QStringLiteral("file_path"), path);
        return;
    }
    const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : path);
    map.insert(QStringLiteral("file_name"), info.fileName());
    map.insert(QStringLiteral("format"), info.suffix());
    map.insert(QStringLiteral("file_size"), info.size());
    map.insert(QStringLiteral("file_path"), info.absoluteFilePath());
}

QString BitRate(qint64 bitsPerSecond)
{
    return QStringLiteral("%1 kbps").arg(bitsPerSecond / 1000);
}

QString Ratio(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QString();
    // Both sides are positive here, so the divisor is at least 1. For 720x576 it is 144, which
    // gives 5:4.
    const int g = std::gcd(width, height);
    return QStringLiteral("%1:%2").arg(width / g).arg(height / g);
}

QString Resolution(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString FrameRate(double fps)
{
    // The cast cuts the fraction off and does not round: 29.97 becomes "29 fps".
    return QStringLiteral("%1 fps").arg(static_cast<qint64>(fps));
}

QString SampleRate(int hz)
{
    return QStringLiteral("%1 Hz").arg(hz);
}

StreamFacts ProbeStreamFacts(const QString& path)
{
    StreamFacts facts;
    QtAV::MediaInput in;
    // The default facts go back with read still false, which tells a failed open from a file that
    // states no bit rates.
    if (in.open(path) < 0)
        return facts;
    facts.read = true;
    AVFormatContext* fmt = in.format();
    // The two -1 arguments ask for no particular stream and no related one; a negative result
    // means there is no such stream.
    const int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (video >= 0)
        facts.videoBitRate = qMax<qint64>(0, fmt->streams[video]->codecpar->bit_rate);
    if (audio >= 0) {
        const AVCodecParameters* par = fmt->streams[audio]->codecpar;
        facts.audioBitRate = qMax<qint64>(0, par->bit_rate);
        facts.audioChannels = qMax(0, par->ch_layout.nb_channels);
    }
    return facts;
}

} // namespace MediaInfoText
