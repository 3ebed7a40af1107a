/*
 * Answers whether a handler is the default for a media type and makes it so on request. Bundle ids
 * and types are checked here first: an id must fit a narrow character set and a type must be in
 * the fixed table. Accepted requests go to the mimeapps.list code with the id turned into a
 * desktop file name. The environment and the lists are read afresh on each such call, so changes
 * made by other programs are seen.
 */
#include "ZvAssoc.h"

#include "MimeAppsList.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace ZvAssoc {

namespace {

// The media types the player may claim: the types of its association table. Suffixes the shared
// MIME database does not know get the player's own x-zvplayer types from its MIME package.
// Kept sorted (byte order) for the binary search.
const char* const kMediaTypes[] = {
    "application/ogg",
    "application/ram",
    "application/vnd.adobe.flash.movie",
    "application/vnd.ms-asf",
    "application/vnd.rn-realmedia",
    "audio/AMR",
    "audio/aac",
    "audio/ac3",
    "audio/basic",
    "audio/flac",
    "audio/midi",
    "audio/mp2",
    "audio/mp4",
    "audio/mpeg",
    "audio/ogg",
    "audio/vnd.dts",
    "audio/vnd.rn-realaudio",
    "audio/x-aiff",
    "audio/x-ape",
    "audio/x-m4b",
    "audio/x-m4r",
    "audio/x-matroska",
    "audio/x-ms-wma",
    "audio/x-musepack",
    "audio/x-tta",
    "audio/x-voc",
    "audio/x-vorbis+ogg",
    "audio/x-wav",
    "audio/x-wavpack",
    "audio/x-zvplayer-acc",
    "audio/x-zvplayer-cda",
    "audio/x-zvplayer-ircam",
    "audio/x-zvplayer-m1a",
    "audio/x-zvplayer-m2a",
    "audio/x-zvplayer-mpa",
    "audio/x-zvplayer-sph",
    "video/3gpp",
    "video/3gpp2",
    "video/mp2t",
    "video/mp4",
    "video/mpeg",
    "video/ogg",
    "video/quicktime",
    "video/vnd.radgamettools.bink",
    "video/webm",
    "video/x-flv",
    "video/x-matroska",
    "video/x-ms-wmv",
    "video/x-msvideo",
    "video/x-ogm+ogg",
    "video/x-zvplayer-amv",
    "video/x-zvplayer-csf",
    "video/x-zvplayer-evo",
    "video/x-zvplayer-hevc",
    "video/x-zvplayer-hlv",
    "video/x-zvplayer-ifo",
    "video/x-zvplayer-m1v",
    "video/x-zvplayer-m2p",
    "video/x-zvplayer-m2v",
    "video/x-zvplayer-m4p",
    "video/x-zvplayer-mp2v",
    "video/x-zvplayer-mpeg1",
    "video/x-zvplayer-mpeg2",
    "video/x-zvplayer-mpeg4",
    "video/x-zvplayer-mpv2",
    "video/x-zvplayer-pmp",
    "video/x-zvplayer-pss",
    "video/x-zvplayer-pva",
    "video/x-zvplayer-tp",
    "video/x-zvplayer-tpr",
    "video/x-zvplayer-vp6",
    "video/x-zvplayer-wm",
    "video/x-zvplayer-wmp",
    "video/x-zvplayer-wtv",
    "video/x-zvplayer-xlmv",
};

QString DesktopId(const QString& bundleId)
{
    return bundleId + QStringLiteral(".desktop");
}

// Both checks come before any file access, because the id becomes part of a file name and the type
// a key in the user's list.
bool Accepted(const QString& bundleId, const QString& contentType)
{
    return IsValidBundleId(bundleId) && IsSupportedContentType(contentType);
}

} // namespace

QStringList SupportedContentTypes()
{
    QStringList result;
    for (const char* type : kMediaTypes)
        result << QString::fromLatin1(type);
    return result;
}

// A binary search, correct only while kMediaTypes stays in qstrcmp order; an entry out of place
// could be missed. Upper case sorts before lower case, hence audio/AMR stands before audio/aac.
// Matching is case-sensitive, so audio/amr is refused.
bool IsSupportedContentType(const QString& contentType)
{
    // This array owns the bytes that the search compares, so it must live until the final
    // comparison.
    const QByteArray key = contentType.toUtf8();
    const auto less = [](const char* a, const char* b) { return qstrcmp(a, b) < 0; };
    const auto begin = std::begin(kMediaTypes);
    const auto end = std::end(kMediaTypes);
    const auto it = std::lower_bound(begin, end, key.constData(), less);
    // lower_bound gives the first entry not less than the key, which need not be equal: video/mp3
    // lands on video/mp4 and is rejected here.
    return !key.isEmpty() && it != end && qstrcmp(*it, key.constData()) == 0;
}

bool IsValidBundleId(const QString& bundleId)
{
    // \A and \z bind the whole string, whereas $ would let a trailing line break through. A slash
    // is not in the set, so an id cannot name another folder.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9._-]+\\z"));
    return pattern.match(bundleId).hasMatch();
}

bool IsDefaultLauncher(const QString& bundleId, const QString& contentType)
{
    if (!Accepted(bundleId, contentType))
        return false;
    // An id that stands in a list behind another installed handler is not the default and gives
    // false.
    return Detail::XdgFolders::FromEnvironment().DefaultHandler(contentType) == DesktopId(bundleId);
}

bool SetDefaultLauncher(const QString& bundleId, const QString& contentType)
{
    if (!Accepted(bundleId, contentType))
        return false;
    // True means that a lookup after the edit returned this handler, not merely that the file was
    // written.
    return Detail::MakeDefaultHandler(Detail::XdgFolders::FromEnvironment(), DesktopId(bundleId), {contentType});
}

bool IsHandlerInstalled(const QString& bundleId)
{
    return IsValidBundleId(bundleId) && Detail::XdgFolders::FromEnvironment().IsInstalled(DesktopId(bundleId));
}

// Checks its arguments and writes nothing, so a default set earlier stays in the user's list even
// when this returns true.
bool ResetDefaultLauncher(const QString& bundleId, const QString& contentType)
{
    return Accepted(bundleId, contentType);
}

} // namespace ZvAssoc
