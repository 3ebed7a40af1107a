/*
 * Keeps the media suffixes in fixed lists, one per family, and answers every query from them. Each
 * list sits behind an accessor, and a table of the nine video accessors drives both the combined
 * video list and the support check, so a new video family must join that table to be seen by
 * either. Audio stays outside the table and is consulted separately. Lists hold lower-case
 * suffixes without a dot; patterns are made only on the way out.
 */
#include "ZvAV.h"

namespace ZvAV {
namespace {

QStringList Format(const QStringList& list, bool asPattern)
{
    // The stored form is already the bare one, so the copy returned here just shares the list's
    // data until someone changes it.
    if (!asPattern)
        return list;
    QStringList patterns;
    patterns.reserve(list.size());
    for (const QString& suffix : list)
        patterns << QStringLiteral("*.%1").arg(suffix);
    return patterns;
}

const QStringList& WindowsVideo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the other accessors work the same way.
    static const QStringList list{"asf", "avi", "wm", "wmp", "wmv"};
    return list;
}

const QStringList& RealVideo()
{
    static const QStringList list{"ram", "rm", "rmvb", "rt", "smil", "scm"};
    return list;
}

const QStringList& FlashVideo()
{
    static const QStringList list{"flv", "f4v", "swf", "hlv"};
    return list;
}

const QStringList& AppleVideo()
{
    static const QStringList list{"mov", "qt"};
    return list;
}

const QStringList& MpegVideo()
{
    static const QStringList list{"m1v", "m2v", "m2p", "m2ts", "mp2v", "mpe", "mpeg", "mpeg1",
                                  "mpeg2", "mpg", "mpv2", "pss", "pva", "tp", "tpr", "ts"};
    return list;
}

const QStringList& Mpeg4Video()
{
    static const QStringList list{"m4b", "m4p", "m4v", "mp4", "mpeg4"};
    return list;
}

const QStringList& ThreeGppVideo()
{
    static const QStringList list{"3g2", "3gp", "3gp2", "3gpp"};
    return list;
}

const QStringList& DvdVideo()
{
    static const QStringList list{"ifo", "vob"};
    return list;
}

const QStringList& OtherVideo()
{
    static const QStringList list{"amv", "csf", "divx", "evo", "mkv", "mod", "pmp", "vp6", "bik",
                                  "mts", "xlmv", "ogm", "ogv", "ogx", "hevc", "webm", "wtv"};
    return list;
}

const QStringList& Audio()
{
    static const QStringList list{"aac", "ac3", "acc", "aiff", "amr", "ape", "au", "cda",
                                  "dts", "flac", "m1a", "m2a", "m4a", "mka", "mp2", "mp3",
                                  "mpa", "mpc", "ra", "tta", "wav", "wma", "wv", "mid",
                                  "midi", "ogg", "oga", "voc", "sph", "ircam", "m4r"};
    return list;
}

using Family = const QStringList& (*)();

// Catalogue order: the nine video families, then audio.
const Family kVideoFamilies[] = {WindowsVideo, RealVideo, FlashVideo, AppleVideo, MpegVideo,
                                 Mpeg4Video, ThreeGppVideo, DvdVideo, OtherVideo};

} // namespace

QStringList GetSupportWindowsVideo(bool asPattern) { return Format(WindowsVideo(), asPattern); }
QStringList GetSupportRealVideo(bool asPattern) { return Format(RealVideo(), asPattern); }
QStringList GetSupportFlashVideo(bool asPattern) { return Format(FlashVideo(), asPattern); }
QStringList GetSupportAppleVideo(bool asPattern) { return Format(AppleVideo(), asPattern); }
QStringList GetSupportMpegVideo(bool asPattern) { return Format(MpegVideo(), asPattern); }
QStringList GetSupportMpeg4Video(bool asPattern) { return Format(Mpeg4Video(), asPattern); }
QStringList GetSupport3gppVideo(bool asPattern) { return Format(ThreeGppVideo(), asPattern); }
QStringList GetSupportDvdVideo(bool asPattern) { return Format(DvdVideo(), asPattern); }
QStringList GetSupportOtherVideo(bool asPattern) { return Format(OtherVideo(), asPattern); }
QStringList GetSupportAudio(bool asPattern) { return Format(Audio(), asPattern); }

QStringList GetAllVideoSuffix(bool asPattern)
{
    QStringList all;
    // Appends family by family without removing duplicates: a suffix entered in two families would
    // appear twice in the result.
    for (Family family : kVideoFamilies)
        all << Format(family(), asPattern);
    return all;
}

QStringList GetAllAudioSuffix(bool asPattern)
{
    return Format(Audio(), asPattern);
}

QStringList GetAllMediaSuffix(bool asPattern)
{
    return GetAllVideoSuffix(asPattern) + GetAllAudioSuffix(asPattern);
}

bool IsVideoSuffix(const QString& suffix)
{
    // Only the audio list is consulted, so "txt" gives true here although IsSuffixSupport rejects
    // it; a caller that needs a known video suffix must ask both.
    return !Audio().contains(suffix, Qt::CaseInsensitive);
}

bool IsSuffixSupport(const QString& suffix)
{
    for (Family family : kVideoFamilies) {
        // Compares whole entries, ignoring case: "MP4" matches "mp4", but ".mp4" and "*.mp4" match
        // nothing. "MP3" passes all nine families and is found in the audio list below.
        if (family().contains(suffix, Qt::CaseInsensitive))
            return true;
    }
    return Audio().contains(suffix, Qt::CaseInsensitive);
}

} // namespace ZvAV
