#pragma once

#include "ZvDialog.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QGridLayout;
class QLabel;

// The properties dialog: the container, video and audio facts of the open media, built once
// from the engine's information map. A local file's path is a link that reveals the file in
// the file manager; a network location is shown as plain text.
class AVInfoBox : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit AVInfoBox(QWidget* parent = nullptr);
    AVInfoBox(QWidget* parent, const QVariantMap& info);

    // What activating the path link does (the file manager by default); tests put their own.
    using Revealer = std::function<void(const QString& path)>;
    static void SetRevealer(Revealer revealer);

private:
    void InitView(const QVariantMap& info);
    QLabel* AddRow(QGridLayout* grid, int row, const QString& caption, const QString& value);
    QLabel* AddSectionTitle(QGridLayout* grid, const QString& title);
};
