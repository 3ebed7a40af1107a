/*
 * Builds the track and subtitle lists as variant maps and works out which subtitle is to be shown.
 * The user's choice lives in properties: no "subtitle_select" key means nothing was chosen, and an
 * empty value means subtitles are off. RebuildSubtitles reads embedded, so ListEmbedded has to run
 * before it for the media's own tracks to appear. Files added by AddSubtitle are also written to
 * properties, from where a later rebuild lists them again.
 */
#include "MediaTrackLists.h"

#include "BaseMedia.h"

#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("title");
const QString kId = QStringLiteral("id");
const QString kPath = QStringLiteral("path");
const QString kSelect = QStringLiteral("subtitle_select");
const QString kList = QStringLiteral("subtitle_list");
const QString kEmbedded = QStringLiteral("embedded");
const QString kLanguage = QStringLiteral("language");
const QString kPicture = QStringLiteral("picture");
} // namespace

QVariantMap MediaTrackLists::TrackEntry(const QString& title, const QVariant& id)
{
    return QVariantMap{{kTitle, title}, {kId, id}};
}

QVariantMap MediaTrackLists::SubtitleEntry(const QString& path)
{
    return QVariantMap{{kTitle, QFileInfo(path).fileName()}, {kPath, path}};
}

QVariantMap MediaTrackLists::EmbeddedEntry(const EmbeddedSubtitles::Track& track)
{
    // The token stands under the same key as a file's path, so both kinds of entry can be selected
    // alike; the "embedded" key tells them apart.
    return QVariantMap{{kTitle, track.title},
                       {kPath, EmbeddedSubtitles::Token(track.number)},
                       {kEmbedded, track.number},
                       {kLanguage, track.language},
                       {kPicture, track.picture}};
}

QString MediaTrackLists::FindSubtitleFile(const QString& mediaPath, const QStringList& suffixes)
{
    if (mediaPath.isEmpty())
        return QString();
    const QFileInfo info(mediaPath);
    // Only the last suffix is cut off: "a.b.mkv" looks for "a.b.srt", not "a.srt". The order of
    // suffixes decides which file wins when several exist.
    const QString base = info.completeBaseName();
    const QString dir = info.absolutePath();
    for (const QString& suffix : suffixes) {
        const QString candidate = QStringLiteral("%1/%2.%3").arg(dir, base, suffix);
        if (QFileInfo(candidate).isFile()) // a folder of that name is no subtitle file
            return candidate;
    }
    return QString();
}

QVariantList MediaTrackLists::BuildSubtitleList(const QString& automaticFile,
                                                const QVariantMap& properties,
                                                SubtitleChoice* choice,
                                                const QList<EmbeddedSubtitles::Track>& embedded)
{
    QString selected;
    bool off = false;
    // The key's presence is tested apart from its value, because an empty value is a choice too:
    // off.
    if (properties.contains(kSelect)) {
        selected = properties.value(kSelect).toString();
        off = selected.isEmpty();
    }
    QString show = automaticFile;
    QVariantList list;
    QString defaultTrack;
    for (const EmbeddedSubtitles::Track& track : embedded) {
        const QString token = EmbeddedSubtitles::Token(track.number);
        list.append(EmbeddedEntry(track));
        // When several tracks are flagged as default, the first one counts.
        if (track.isDefault && defaultTrack.isEmpty())
            defaultTrack = token;
    }
    // The default track is only a fallback: a subtitle file found beside the media, or any choice
    // made, comes before it.
    if (show.isEmpty() && !properties.contains(kSelect))
        show = defaultTrack;
    if (!automaticFile.isEmpty())
        list.append(SubtitleEntry(automaticFile));
    const QString text = properties.value(kList).toString();
    if (!text.isEmpty()) {
        for (const QString& part : text.split(QLatin1Char(';'))) {
            // The automatic file is already in the list and would appear twice. Files that are
            // gone are skipped, so a selected file that no longer exists leaves the earlier pick
            // in show.
            if (part.isEmpty() || part == automaticFile || !QFileInfo(part).isFile())
                continue;
            list.append(SubtitleEntry(part));
            if (part == selected)
                show = selected;
        }
    }
    // a track of the media chosen before is shown, also before its tracks are listed
    if (EmbeddedSubtitles::NumberOf(selected) >= 0)
        show = selected;
    // Off overrules whatever was picked above, yet the list is still returned in full.
    if (choice) {
        choice->off = off;
        choice->show = off ? QString() : show;
    }
    return list;
}

void MediaTrackLists::ListEmbedded(const EmbeddedSubtitles::Extractor* reader, const QString& mediaPath,
                                   bool withPictures)
{
    // Cleared before the test, so that tracks of an earlier media do not stay when the reader has
    // probed another path.
    embedded.clear();
    if (!reader || reader->probedPath() != mediaPath)
        return;
    for (const EmbeddedSubtitles::Track& track : reader->tracks()) {
        if (withPictures || !track.picture)
            embedded.append(track);
    }
}

bool MediaTrackLists::IsChosen(const QString& token) const
{
    // A missing key reads as an empty string, so an empty token matches both "nothing chosen" and
    // "off".
    return properties.value(QStringLiteral("subtitle_select")).toString() == token;
}

void MediaTrackLists::ChooseEmbedded(const QString& token, bool reading)
{
    // The choice to go back to is remembered only when no track is being read already. With
    // "a.srt" chosen, then track A, then track B while A is still being read, dropping B returns
    // to "a.srt" and not to A.
    if (!reading) {
        m_hadChoiceBefore = properties.contains(kSelect);
        m_choiceBefore = properties.value(kSelect).toString();
    }
    properties.insert(kSelect, token);
}

void MediaTrackLists::DropEmbeddedChoice(const QString& token)
{
    // Noted even when the track is no longer the chosen one, so that RebuildSubtitles does not
    // pick it by its default flag.
    if (!m_dropped.contains(token))
        m_dropped.append(token);
    // The user has chosen something else meanwhile, and that choice stays.
    if (!IsChosen(token))
        return;
    // Going back to the same token would select the dropped track again, so the key is removed
    // then. A remembered empty value is put back as well, which keeps subtitles off.
    if (m_hadChoiceBefore && m_choiceBefore != token)
        properties.insert(kSelect, m_choiceBefore);
    else
        properties.remove(kSelect);
    m_hadChoiceBefore = false;
    m_choiceBefore.clear();
}

void MediaTrackLists::ForgetEmbeddedChoices()
{
    m_hadChoiceBefore = false;
    m_choiceBefore.clear();
    m_dropped.clear();
}

MediaTrackLists::SubtitleChoice MediaTrackLists::RebuildSubtitles(const QString& automaticFile)
{
    SubtitleChoice choice;
    subtitles = BuildSubtitleList(automaticFile, properties, &choice, embedded);
    // a track that was not shown is not taken again by itself (the one flagged as default)
    if (m_dropped.contains(choice.show))
        choice.show.clear();
    return choice;
}

bool MediaTrackLists::AddSubtitle(const QString& path)
{
    for (const QVariant& entry : qAsConst(subtitles)) {
        // Compares by file and not by text, so another spelling of a listed path is not added
        // twice.
        if (BaseMedia::IsTheSameFile(entry.toMap().value(kPath).toString(), path))
            return false;
    }
    subtitles.append(SubtitleEntry(path));
    QStringList paths;
    for (const QVariant& entry : qAsConst(subtitles)) {
        if (!entry.toMap().contains(kEmbedded)) // the media's own tracks are not files
            paths.append(entry.toMap().value(kPath).toString());
    }
    // The automatic file is written along with the others; BuildSubtitleList skips it there when
    // it is still the automatic one.
    properties.insert(kList, paths.join(QLatin1Char(';')));
    return true;
}
